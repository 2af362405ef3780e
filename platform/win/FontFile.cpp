#include "platform/win/FontFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned long kWindowSize = 64 * 1024;

// The file and a window of it: drivers ask for many small pieces in order (a Type1 font is parsed a
// few bytes at a time), and one read per window costs far less than one per piece.
struct FontFileStream {
  int fd = -1;
  unsigned long windowStart = 0;
  unsigned long windowLength = 0;
  unsigned char window[kWindowSize];
};

unsigned long ReadFully(int fd, unsigned long offset, unsigned char* buffer, unsigned long count) {
  unsigned long done = 0;
  while (done < count) {
    const ssize_t n = pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (n <= 0) break;
    done += static_cast<unsigned long>(n);
  }
  return done;
}

// A count of 0 asks whether offset is a position of the file (0: it is).
unsigned long ReadAt(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  if (count == 0) return offset > stream->size ? 1 : 0;
  auto* file = static_cast<FontFileStream*>(stream->descriptor.pointer);
  if (count >= kWindowSize) return ReadFully(file->fd, offset, buffer, count);
  if (offset < file->windowStart || offset + count > file->windowStart + file->windowLength) {
    file->windowStart = offset;
    file->windowLength = ReadFully(file->fd, offset, file->window, kWindowSize);
  }
  const unsigned long available = std::min(count, file->windowStart + file->windowLength - offset);
  std::memcpy(buffer, file->window + (offset - file->windowStart), available);
  return available;
}

// FreeType closes a stream it was given whether the face opened or not, and frees nothing of it.
void CloseStream(FT_Stream stream) {
  auto* file = static_cast<FontFileStream*>(stream->descriptor.pointer);
  close(file->fd);
  delete file;
  delete stream;
}

}  // namespace

FT_Error OpenFontFile(FT_Library library, const std::string& file, int index, FT_Face* face) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FT_Err_Cannot_Open_Resource;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return FT_Err_Cannot_Open_Resource;
  }
  auto* stream = new FT_StreamRec{};
  stream->size = static_cast<unsigned long>(info.st_size);
  auto* opened = new FontFileStream;  // the window is not cleared: only what was read is served
  opened->fd = fd;
  stream->descriptor.pointer = opened;
  stream->read = &ReadAt;
  stream->close = &CloseStream;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  return FT_Open_Face(library, &args, index, face);
}
