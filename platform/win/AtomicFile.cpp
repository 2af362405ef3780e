#include "platform/win/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include "platform/win/FileError.h"
#include "platform/win/StickyFolder.h"
#include "platform/win/StopRequest.h"
#include "platform/win/WriteWait.h"

namespace {

// The most one write call takes: a stop is seen between two of them, however large the file.
constexpr std::size_t kWriteStep = std::size_t{1} << 20;

}  // namespace

int WriteAll(int fd, const void* bytes, std::size_t size) {
  const auto* data = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t written = write(fd, data, std::min(size, kWriteStep));
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      if (const int error = WaitUntilWritable(fd)) return error;
      continue;
    }
    if (written < 0) return errno;
    if (written == 0) return EIO;
    data += written;
    size -= static_cast<std::size_t>(written);
    if (size > 0 && StopRequested()) return EINTR;
  }
  return 0;
}

namespace {

// Refused as fopen would refuse it for this process's user; a file that allows no writing at all
// is the user's word that it stays as it is, whoever writes.
bool IsReadOnly(int folder, const std::string& name, const struct stat& info) {
  return (info.st_mode & 0222) == 0 || faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0;
}

// The node at name opened for writing in place, or -1 with errno set. Never waits: a FIFO without
// a reader is ENXIO, and the descriptor stays non-blocking so that WriteAll bounds each wait. The
// node opened must be the one found, not a link or a file put there since.
int OpenInPlace(int folder, const std::string& name, const struct stat& found) {
  if (!S_ISDIR(found.st_mode) && IsReadOnly(folder, name, found)) {
    errno = kErrorReadOnly;
    return -1;
  }
  const int fd =
      openat(folder, name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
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
  std::optional<FolderEntry> target = FollowFinalLinks(path);
  if (target) Open(std::move(*target));
  else error_ = errno;
}

CAtomicFile::CAtomicFile(FolderEntry target) { Open(std::move(target)); }

void CAtomicFile::Open(FolderEntry target) {
  folder_ = std::move(target.folder);
  name_ = std::move(target.name);
  struct stat existing {};
  const bool exists = fstatat(folder_.Get(), name_.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) {
    error_ = errno;
    return;
  }
  if (exists && IsProtectedFromWriting(folder_.Get(), existing)) {
    error_ = EACCES;
    return;
  }
  if (exists && !S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode)) {
    inPlace_ = CUniqueFd(OpenInPlace(folder_.Get(), name_, existing));
    if (inPlace_.Get() < 0) error_ = errno;
    return;
  }
  if (exists && S_ISREG(existing.st_mode)) {
    if (IsReadOnly(folder_.Get(), name_, existing)) {
      error_ = kErrorReadOnly;
      return;
    }
    replaced_ = existing;
  }
  temp_.emplace(folder_.Get());
  error_ = temp_->Error();
}

int CAtomicFile::Descriptor() const {
  if (inPlace_.Get() >= 0) return inPlace_.Get();
  return temp_ ? temp_->Descriptor() : -1;
}

bool CAtomicFile::Append(std::string_view piece) {
  if (error_ == 0 && StopRequested()) error_ = EINTR;
  if (error_ == 0)
    error_ = Descriptor() < 0 ? EBADF : WriteAll(Descriptor(), piece.data(), piece.size());
  return error_ == 0;
}

bool CAtomicFile::KeepReplacedAttributes() {
  attributesKept_ = true;
  if (!temp_ || temp_->Descriptor() < 0) return true;
  const bool ownerKept = temp_->TakeAttributes(replaced_ ? &*replaced_ : nullptr);
  if (error_ == 0) error_ = temp_->Error();
  return ownerKept;
}

// A target written in place has nothing to flush (a FIFO or a device refuses fsync) and nothing
// to rename.
bool CAtomicFile::Commit() {
  if (Descriptor() < 0) return false;
  if (inPlace_.Get() >= 0) {
    if (close(inPlace_.Release()) != 0 && error_ == 0) error_ = errno;
    return error_ == 0;
  }
  if (!attributesKept_) KeepReplacedAttributes();
  if (error_ == 0 && fsync(temp_->Descriptor()) != 0) error_ = errno;
  if (error_ == 0 && !temp_->RenameOver(name_)) error_ = errno;
  temp_.reset();  // removed from the folder unless renamed
  return error_ == 0;
}
