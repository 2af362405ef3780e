/*
 * Loads a .bmp file into a movable global memory block laid out as a packed DIB: the information
 * header, the colour table and the pixel bytes. ReadDibFile reads the 14-byte file header and the
 * information header, and CheckHeader validates and completes that header against the file length.
 * It then allocates the block and, while it is locked, reads the table and pixels into it. Longer
 * information headers are skipped past and stored in the short form. Any failure after allocation
 * frees the block and answers 0.
 */
#include "filters/DibFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "filters/PackedDib.h"
#include "platform/win/RegularFileReading.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
// Larger header sizes are refused.
constexpr std::uint32_t kLongestInfoHeader = 124;  // the fifth version of the header
constexpr std::uint64_t kMaxDibBytes = 0x7FFFFFFF;

bool ReadExactly(std::FILE* file, void* out, std::size_t count) {
  return std::fread(out, 1, count, file) == count;
}

std::uint64_t FileLength(std::FILE* file) {
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long length = std::ftell(file);
  std::fseek(file, here, SEEK_SET);
  return length < 0 ? 0 : static_cast<std::uint64_t>(length);
}

// Checks the header against the rules and the file's length, completing its colours-used and image
// size; answers the offset of the pixels (0 when the header is refused).
std::uint64_t CheckHeader(BitmapInfoHeader& header, std::uint32_t bitsOffset,
                          std::uint64_t fileLength) {
  const int bits = header.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return 0;
  if (header.width <= 0) return 0;
  // A 24-bit file may carry a table of up to 256 entries; with clrUsed 0 it carries none.
  const std::uint32_t maxEntries = bits == 24 ? 256 : 1u << bits;
  if (header.clrUsed > maxEntries) return 0;
  if (header.clrUsed == 0 && bits != 24) header.clrUsed = maxEntries;
  const std::uint64_t rows =
      static_cast<std::uint64_t>(std::llabs(static_cast<long long>(header.height)));
  const std::uint64_t needed = DibRowBytes(bits, header.width) * rows;
  if (needed > kMaxDibBytes) return 0;
  // An uncompressed file may declare a size of 0; the computed size then stands in the header.
  if (header.sizeImage == 0) header.sizeImage = static_cast<std::uint32_t>(needed);
  if (header.compression == kDibRgb && header.sizeImage < needed) return 0;
  const std::uint64_t tableEnd = kFileHeaderSize + header.size + std::uint64_t{header.clrUsed} * 4;
  // An offset of 0 means the pixels follow the colour table directly.
  const std::uint64_t pixels = bitsOffset != 0 ? bitsOffset : tableEnd;
  // With a 40-byte header and 256 entries the table ends at 14 + 40 + 1024 = 1078; it and the
  // pixels must both end within the file.
  if (tableEnd > fileLength || pixels + header.sizeImage > fileLength) return 0;
  // Bounds the whole block that ReadDibFile allocates: header, table and pixels.
  if (sizeof header + std::uint64_t{header.clrUsed} * 4 + header.sizeImage > kMaxDibBytes) return 0;
  return pixels;
}

struct GlobalLock {
  GlobalHandle block;
  // Initialized after block, so constructing the lock locks the block; the destructor unlocks it
  // at the end of the scope, before the block is returned or freed.
  void* bytes = LockGlobalBlock(block);
  ~GlobalLock() { UnlockGlobalBlock(block); }
};

}  // namespace

GlobalHandle ReadDibFile(std::FILE* file) {
  if (file == nullptr) return 0;
  const std::uint64_t length = FileLength(file);
  std::uint8_t fileHeader[kFileHeaderSize];
  if (!ReadExactly(file, fileHeader, sizeof fileHeader) || fileHeader[0] != 'B' ||
      fileHeader[1] != 'M')
    return 0;
  std::uint32_t bitsOffset;
  // Bytes 10 to 13 of the file header hold the pixel offset.
  std::memcpy(&bitsOffset, fileHeader + 10, sizeof bitsOffset);
  BitmapInfoHeader header;
  if (!ReadExactly(file, &header, sizeof header)) return 0;
  if (header.size < sizeof header || header.size > kLongestInfoHeader) return 0;
  const std::uint64_t pixels = CheckHeader(header, bitsOffset, length);
  // The extra fields of a longer header are skipped, leaving the file at the colour table.
  if (pixels == 0 ||
      std::fseek(file, static_cast<long>(header.size - sizeof header), SEEK_CUR) != 0)
    return 0;
  // The stored header claims the short size, since its extra fields are dropped.
  header.size = sizeof header;
  const std::uint32_t tableSize = header.clrUsed * 4;
  const GlobalHandle dib =
      AllocateGlobalBlock(kGlobalMoveable, sizeof header + tableSize + header.sizeImage);
  bool read = false;
  {
    GlobalLock lock{dib};
    auto* bytes = static_cast<std::uint8_t*>(lock.bytes);
    read = bytes != nullptr;
    if (read) std::memcpy(bytes, &header, sizeof header);
    // The table is read right after the header; a seek then moves to the pixel offset, which may
    // leave a gap in between.
    read = read && ReadExactly(file, bytes + sizeof header, tableSize) &&
           std::fseek(file, static_cast<long>(pixels), SEEK_SET) == 0 &&
           ReadExactly(file, bytes + sizeof header + tableSize, header.sizeImage);
  }
  if (read) return dib;
  FreeDib(dib);
  return 0;
}

GlobalHandle LoadDibFile(const std::string& path) {
  const FilePointer file = OpenRegularFileToRead(path);
  return file == nullptr ? 0 : ReadDibFile(file.get());
}
