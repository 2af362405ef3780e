#include "platform/win/AtomicFile.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/win/FileError.h"
#include "platform/win/WriteWait.h"

int WriteAll(int fd, const void* bytes, std::size_t size) {
  const auto* data = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      if (const int error = WaitUntilWritable(fd)) return error;
      continue;
    }
    if (written < 0) return errno;
    if (written == 0) return EIO;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

namespace {

// As the kernel gives up on a path.
constexpr int kMaxLinks = 40;

// What path names once its final symbolic links are followed, as open would follow them; a link
// to nothing leads to the name it holds, where a file can be made. Null with errno ELOOP past
// kMaxLinks.
std::optional<std::string> FollowFinalLinks(std::string path) {
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t size = readlink(path.c_str(), target.data(), target.size());
    if (size < 0) return path;  // no longer a link: the node found is handled as it is
    if (static_cast<std::size_t>(size) >= target.size()) {
      errno = ENAMETOOLONG;
      return std::nullopt;
    }
    const std::string to(target.data(), static_cast<std::size_t>(size));
    const std::size_t slash = path.rfind('/');
    path = to.starts_with('/') || slash == std::string::npos ? to : path.substr(0, slash + 1) + to;
  }
  errno = ELOOP;
  return std::nullopt;
}

// Refused as fopen would refuse it for this process's user; a file that allows no writing at all
// is the user's word that it stays as it is, whoever writes.
bool IsReadOnly(const std::string& path, const struct stat& info) {
  return (info.st_mode & 0222) == 0 || faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

// The node at path opened for writing in place, or -1 with errno set. Never waits: a FIFO without
// a reader is ENXIO, and the descriptor stays non-blocking so that WriteAll bounds each wait. The
// node opened must be the one found, not a link or a file put there since.
int OpenInPlace(const std::string& path, const struct stat& found) {
  if (!S_ISDIR(found.st_mode) && IsReadOnly(path, found)) {
    errno = kErrorReadOnly;
    return -1;
  }
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat opened {};
  int error = 0;
  if (fstat(fd, &opened) != 0) error = errno;
  else if (opened.st_dev != found.st_dev || opened.st_ino != found.st_ino) error = ESTALE;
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

CAtomicFile::CAtomicFile(const std::string& path) {
  const std::optional<std::string> target = FollowFinalLinks(path);
  if (!target) {
    error_ = errno;
    return;
  }
  path_ = *target;
  struct stat existing {};
  const bool exists = lstat(path_.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode)) {
    inPlace_ = true;
    fd_ = OpenInPlace(path_, existing);
    if (fd_ < 0) error_ = errno;
    return;
  }
  if (exists && S_ISREG(existing.st_mode)) {
    if (IsReadOnly(path_, existing)) {
      error_ = kErrorReadOnly;
      return;
    }
    replaced_ = existing;
  }
  temp_.assign(path_.begin(), path_.end());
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
