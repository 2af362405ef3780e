#include "platform/win/AtomicFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

int WriteAll(int fd, const void* bytes, std::size_t size) {
  const auto* data = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

namespace {

// The node at path opened for writing in place, or -1 with errno set. Never waits: a FIFO without
// a reader is ENXIO. The node opened must be the one found, not a link or a file put there since.
int OpenInPlace(const std::string& path, const struct stat& found) {
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat opened {};
  int error = 0;
  if (fstat(fd, &opened) != 0) error = errno;
  else if (opened.st_dev != found.st_dev || opened.st_ino != found.st_ino) error = ESTALE;
  else if (const int flags = fcntl(fd, F_GETFL);
           flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    error = errno;
  if (error == 0) return fd;
  close(fd);
  errno = error;
  return -1;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size) {
  const std::string_view piece(static_cast<const char*>(data), size);
  return WriteFileAtomically(path, std::span(&piece, 1));
}

bool WriteFileAtomically(const std::string& path, std::span<const std::string_view> pieces) {
  int error = 0;
  {
    CAtomicFile file(path);
    for (const std::string_view piece : pieces) file.Append(piece);
    if (file.Commit()) return true;
    error = file.Error();
  }
  errno = error;
  return false;
}

CAtomicFile::CAtomicFile(const std::string& path) : path_(path), temp_(path.begin(), path.end()) {
  struct stat existing {};
  const bool exists = lstat(path.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode)) {
    inPlace_ = true;
    fd_ = OpenInPlace(path, existing);
    if (fd_ < 0) error_ = errno;
    return;
  }
  if (exists && S_ISREG(existing.st_mode)) replaced_ = existing;
  for (char c : std::string(".XXXXXX")) temp_.push_back(c);
  temp_.push_back('\0');
  fd_ = mkostemp(temp_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  const mode_t mask = umask(0);  // mkostemp makes 0600; give the file the mode a plain create would
  umask(mask);
  if (fchmod(fd_, 0666 & ~mask) != 0) error_ = errno;
}

CAtomicFile::~CAtomicFile() {
  if (fd_ < 0) return;
  close(fd_);
  if (!inPlace_) unlink(temp_.data());
}

bool CAtomicFile::Append(std::string_view piece) {
  if (error_ == 0) error_ = fd_ < 0 ? EBADF : WriteAll(fd_, piece.data(), piece.size());
  return error_ == 0;
}

// The owner first: changing it clears the set-id bits that the mode then puts back.
bool CAtomicFile::KeepReplacedAttributes() {
  attributesKept_ = true;
  if (!replaced_ || fd_ < 0) return true;
  struct stat now {};
  if (fstat(fd_, &now) != 0) {
    if (error_ == 0) error_ = errno;
    return false;
  }
  const bool ownerKept = (now.st_uid == replaced_->st_uid && now.st_gid == replaced_->st_gid) ||
                         fchown(fd_, replaced_->st_uid, replaced_->st_gid) == 0;
  const mode_t mode = replaced_->st_mode & (ownerKept ? 07777 : 0777);
  if (fchmod(fd_, mode) != 0 && error_ == 0) error_ = errno;
  return ownerKept;
}

// A target written in place has nothing to flush (a FIFO or a device refuses fsync) and nothing
// to rename.
bool CAtomicFile::Commit() {
  if (fd_ < 0) return false;
  if (!attributesKept_) KeepReplacedAttributes();
  if (error_ == 0 && !inPlace_ && fsync(fd_) != 0) error_ = errno;
  if (close(fd_) != 0 && error_ == 0) error_ = errno;
  fd_ = -1;
  if (inPlace_) return error_ == 0;
  if (error_ == 0 && std::rename(temp_.data(), path_.c_str()) != 0) error_ = errno;
  if (error_ != 0) unlink(temp_.data());
  return error_ == 0;
}
