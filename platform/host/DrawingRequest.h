// What the host and a document's drawing program (vesk-draw) say to each other: the descriptors the
// program starts with, a drawing's request and how it ended.
#pragma once

#include <cstddef>
#include <cstdint>

// The drawing program's descriptors, as the host leaves them at its start. What the file lacks of
// the document (DocumentChanges) comes in a shared memory segment, as the pixels do.
inline constexpr int kDrawingDocumentFd = 3;  // the document's file, read only at positions
inline constexpr int kDrawingChannelFd = 4;   // the host's socket

// The program answers the first three; the host adds the last two, its own reasons to end one.
enum class DrawingEnd : std::uint8_t { kDrawn, kOutOfMemory, kFailed, kTooLong, kStopped };

// The page's contents over white into RGB rows covering box, matrix taking page space to device
// pixels; the child drawing it may take budget bytes of address space beyond its size, and its
// engine engineBudget bytes. The pixels go into a shared memory segment of the host's (System V,
// which a file-size limit does not bound, unlike a memory file), marked for removal once the host
// has it: it goes with the last process that maps it.
struct DrawingRequest {
  std::int32_t pixels;  // the segment's id
  std::int32_t page;
  float matrix[6];
  std::int32_t box[4];  // x0, y0, x1, y1
  std::uint64_t budget;
  std::uint64_t engineBudget;
};

// The bytes of the request's pixels.
inline std::size_t PixelBytes(const DrawingRequest& request) {
  return std::size_t{3} * static_cast<std::size_t>(request.box[2] - request.box[0]) *
         static_cast<std::size_t>(request.box[3] - request.box[1]);
}
