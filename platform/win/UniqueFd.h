// A descriptor that closes with its owner.
#pragma once

#include <unistd.h>

#include <utility>

class CUniqueFd {
 public:
  CUniqueFd() = default;
  // Takes fd, which may be -1 (holding nothing).
  explicit CUniqueFd(int fd) : fd_(fd) {}
  ~CUniqueFd() {
    if (fd_ >= 0) close(fd_);
  }
  CUniqueFd(CUniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  CUniqueFd& operator=(CUniqueFd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }

  // -1 when nothing is held.
  int Get() const { return fd_; }
  // The descriptor, for the caller to close; nothing is held after.
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};
