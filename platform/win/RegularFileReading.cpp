/*
 * Opens a path for reading without waiting, and hands back a stdio stream only when fstat on the
 * opened descriptor shows a regular file. Any other kind is refused with EINVAL and a debug line
 * naming the kind.
 */
#include "platform/win/RegularFileReading.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/win/DebugOutput.h"
#include "platform/win/UniqueFd.h"

namespace {

const char* NodeKind(mode_t mode) {
  return S_ISDIR(mode)    ? "a folder"
         : S_ISFIFO(mode) ? "a FIFO"
         : S_ISSOCK(mode) ? "a socket"
                          : "a device";
}

}  // namespace

FilePointer OpenRegularFileToRead(const std::string& path) {
  CUniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info {};
  if (fd.Get() < 0 || fstat(fd.Get(), &info) != 0) return nullptr;
  if (!S_ISREG(info.st_mode)) {
    OutputDebugText(path + " is " + NodeKind(info.st_mode) +
                    ", not a regular file: it is not read");
    errno = EINVAL;
    return nullptr;
  }
  FilePointer file(fdopen(fd.Get(), "rb"));
  // Once fdopen succeeds the stream owns the descriptor, so the guard lets it go; if fdopen fails,
  // the guard still closes it.
  if (file != nullptr) fd.Release();
  return file;
}
