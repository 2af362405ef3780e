#include "platform/host/StderrDrops.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

namespace {

// Long enough for a reader that reads, such as a terminal or a pipe into another program.
constexpr int kPatienceMilliseconds = 500;

bool gStalled = false;  // a line was lost to a full pipe, and nothing written since

// Writes text whole unless the pipe stays full; what does not fit then is lost.
void WritePatiently(const char* text, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(STDERR_FILENO, text, size);
    if (written > 0) {
      text += written;
      size -= static_cast<std::size_t>(written);
      gStalled = false;
      continue;
    }
    if (errno != EAGAIN || gStalled) return;
    pollfd room{STDERR_FILENO, POLLOUT, 0};
    if (poll(&room, 1, kPatienceMilliseconds) <= 0) {
      gStalled = true;
      return;
    }
  }
}

ssize_t WriteCookie(void*, const char* text, std::size_t size) {
  WritePatiently(text, size);
  return static_cast<ssize_t>(size);
}

// Writes through WritePatiently and answers every write as done, so that the stream stays good
// for the next line after one was lost.
class CPatientBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      const char byte = traits_type::to_char_type(c);
      WritePatiently(&byte, 1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize size) override {
    WritePatiently(text, static_cast<std::size_t>(size));
    return size;
  }
};

}  // namespace

void LetStderrDropWhenFull() {
  struct stat status {};
  if (fstat(STDERR_FILENO, &status) != 0 || !S_ISFIFO(status.st_mode)) return;
  const int fd = open(("/proc/self/fd/" + std::to_string(STDERR_FILENO)).c_str(),
                      O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  dup2(fd, STDERR_FILENO);
  close(fd);
  // Never closed nor destroyed: both may be written to until the process's last exit handler.
  if (FILE* lines = fopencookie(nullptr, "w", {nullptr, &WriteCookie, nullptr, nullptr})) {
    setvbuf(lines, nullptr, _IOLBF, BUFSIZ);
    stderr = lines;
  }
  static auto* const buffer = new CPatientBuffer;
  std::cerr.rdbuf(buffer);
}
