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
  CAtomicFile file(path);
  for (const std::string_view piece : pieces) file.Append(piece);
  return file.Commit();
}

CAtomicFile::CAtomicFile(const std::string& path) : path_(path), temp_(path.begin(), path.end()) {
  struct stat existing {};
  if (lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) replaced_ = existing;
  for (char c : std::string(".XXXXXX")) temp_.push_back(c);
  temp_.push_back('\0');
  fd_ = mkostemp(temp_.data(), O_CLOEXEC);
  const mode_t mask = umask(0);  // mkostemp makes 0600; give the file the mode a plain create would
  umask(mask);
  failed_ = fd_ < 0 || fchmod(fd_, 0666 & ~mask) != 0;
}

CAtomicFile::~CAtomicFile() {
  if (fd_ < 0) return;
  close(fd_);
  unlink(temp_.data());
}

bool CAtomicFile::Append(std::string_view piece) {
  failed_ = failed_ || !WriteAll(fd_, piece.data(), piece.size());
  return !failed_;
}

std::string CAtomicFile::TempPath() const { return fd_ < 0 ? std::string() : temp_.data(); }

// The owner first: changing it clears the set-id bits that the mode then puts back.
bool CAtomicFile::KeepReplacedAttributes() {
  attributesKept_ = true;
  if (!replaced_ || fd_ < 0) return true;
  struct stat now {};
  if (fstat(fd_, &now) != 0) {
    failed_ = true;
    return false;
  }
  const bool ownerKept = (now.st_uid == replaced_->st_uid && now.st_gid == replaced_->st_gid) ||
                         fchown(fd_, replaced_->st_uid, replaced_->st_gid) == 0;
  const mode_t mode = replaced_->st_mode & (ownerKept ? 07777 : 0777);
  failed_ = failed_ || fchmod(fd_, mode) != 0;
  return ownerKept;
}

bool CAtomicFile::Commit() {
  if (fd_ < 0) return false;
  if (!attributesKept_) KeepReplacedAttributes();
  const bool written = !failed_ && fsync(fd_) == 0;
  const bool closed = close(fd_) == 0;
  fd_ = -1;
  if (!written || !closed || std::rename(temp_.data(), path_.c_str()) != 0) {
    unlink(temp_.data());
    return false;
  }
  return true;
}
