#include "platform/win/AtomicFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size) {
  const std::string_view piece(static_cast<const char*>(data), size);
  return WriteFileAtomically(path, std::span(&piece, 1));
}

bool WriteFileAtomically(const std::string& path, std::span<const std::string_view> pieces) {
  std::vector<char> temp(path.begin(), path.end());
  for (char c : std::string(".XXXXXX")) temp.push_back(c);
  temp.push_back('\0');
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  const mode_t mask = umask(0);  // mkstemp makes 0600; give the file the mode a plain create would
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  bool written = true;
  for (const std::string_view piece : pieces) written = written && WriteAll(fd, piece.data(), piece.size());
  written = written && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed || std::rename(temp.data(), path.c_str()) != 0) {
    unlink(temp.data());
    return false;
  }
  return true;
}
