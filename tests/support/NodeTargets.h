// Output targets that are not regular files, made by the test: a FIFO whose bytes a thread of the
// test collects, and a device node.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>
#include <thread>

// The null device (1, 3) at path, mode 0666; false when the system lets the test make no devices.
inline bool MakeNullDevice(const std::string& path) {
  return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// True when path is still the null device MakeNullDevice made.
inline bool IsNullDevice(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode) &&
         status.st_rdev == makedev(1, 3);
}

// A FIFO made at path, read from the start: a writer finds a reader and never waits for one. The
// reader holds a write end of its own, so what it collects ends only at Finish, which the test
// calls once its writers are done; no timing is involved.
class FifoReader {
 public:
  explicit FifoReader(const std::string& path) {
    if (mkfifo(path.c_str(), 0644) != 0) return;
    reader_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    holder_ = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (reader_ < 0 || holder_ < 0 || fcntl(reader_, F_SETFL, 0) != 0) return;
    thread_ = std::thread([this] {
      char buffer[4096];
      for (ssize_t n; (n = read(reader_, buffer, sizeof buffer)) > 0;)
        bytes_.append(buffer, static_cast<std::size_t>(n));
    });
  }
  ~FifoReader() { Finish(); }
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;

  bool Reading() const { return thread_.joinable(); }
  // Every byte written into the FIFO so far; it then has no reader.
  std::string Finish() {
    if (holder_ >= 0) close(holder_);
    holder_ = -1;
    if (thread_.joinable()) thread_.join();
    if (reader_ >= 0) close(reader_);
    reader_ = -1;
    return bytes_;
  }

 private:
  int reader_ = -1;
  int holder_ = -1;
  std::thread thread_;
  std::string bytes_;
};
