#include "platform/win/FontFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A count of 0 asks whether offset is a position of the file (0: it is).
unsigned long ReadAt(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                     unsigned long count) {
  if (count == 0) return offset > stream->size ? 1 : 0;
  unsigned long done = 0;
  while (done < count) {
    const ssize_t n = pread(stream->descriptor.value, buffer + done, count - done,
                            static_cast<off_t>(offset + done));
    if (n <= 0) break;
    done += static_cast<unsigned long>(n);
  }
  return done;
}

// FreeType closes a stream it was given whether the face opened or not, and frees nothing of it.
void CloseStream(FT_Stream stream) {
  close(stream->descriptor.value);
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
  stream->descriptor.value = fd;
  stream->read = &ReadAt;
  stream->close = &CloseStream;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  return FT_Open_Face(library, &args, index, face);
}
