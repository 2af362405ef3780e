#include "platform/host/DocumentFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>

#include "platform/host/Host.h"
#include "platform/host/SaveFailure.h"
#include "platform/host/StopFlag.h"
#include "platform/hostapi/PDModel.h"
#include "platform/win/Clock.h"
#include "platform/win/ReplacementFile.h"
#include "platform/win/StickyFolder.h"

std::function<void()> gBeforeDocumentRename;

namespace {

// A folder the process may search but not list is still held, so its documents open; only saving
// into it is refused, since such a descriptor cannot be locked.
int OpenFolder(int found) {
  const int fd = openat(found, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd >= 0 ? fd : fcntl(found, F_DUPFD_CLOEXEC, 0);
}

// The lock is on the folder, not on the file, which every save replaces by another; and it leaves
// nothing beside the user's document. Anyone who may read the folder can lock it too, so the save
// waits for its turn only so long, and not at all once the host is told to stop.
class FolderLock {
 public:
  explicit FolderLock(int folder) : folder_(folder) {
    const std::uint64_t deadline = WallMilliseconds() + kLockWaitMilliseconds;
    while (flock(folder_, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK) Host::Raise(kErrDocWrite);
      if (HostStopRequested()) Host::Raise(kErrReadingStopped);
      if (WallMilliseconds() >= deadline) Host::Raise(kErrDocBusy);
      SleepMilliseconds(kLockRetryMilliseconds);
    }
  }
  ~FolderLock() { flock(folder_, LOCK_UN); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  static constexpr std::uint64_t kLockWaitMilliseconds = 5000;
  static constexpr std::uint32_t kLockRetryMilliseconds = 20;

  int folder_;
};

}  // namespace

DocumentFile::DocumentFile(const std::string& fileName, const FolderEntry& found, int opened)
    : fileName_(fileName), name_(found.name) {
  folder_ = OpenFolder(found.folder.Get());
  struct stat file {};
  struct stat named {};
  if (folder_ < 0 || fstat(opened, &file) != 0 ||
      fstatat(folder_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      IdentityOf(named) != IdentityOf(file)) {
    if (folder_ >= 0) close(folder_);
    Host::Raise(kErrDocNotPdf);
  }
  version_ = VersionOf(file);
}

DocumentFile::~DocumentFile() { close(folder_); }

void DocumentFile::CheckUnchanged() const { CheckedFile(); }

bool DocumentFile::IsAt(const FolderEntry& target) const {
  struct stat held {};
  struct stat found {};
  return target.name == name_ && fstat(folder_, &held) == 0 &&
         fstat(target.folder.Get(), &found) == 0 && IdentityOf(held) == IdentityOf(found);
}

struct stat DocumentFile::CheckedFile() const {
  const std::optional<FolderEntry> named = FollowFinalLinks(fileName_);
  struct stat file {};
  if (!named || !IsAt(*named) || fstatat(folder_, name_.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0 ||
      VersionOf(file) != version_)
    Host::Raise(kErrDocChanged);
  return file;
}

// A file without any write permission is the user's word that it stays as it is, whoever saves.
void DocumentFile::Replace(const std::function<void(int fd)>& write) {
  const FolderLock lock(folder_);
  const struct stat old = CheckedFile();
  if ((old.st_mode & 0222) == 0 || faccessat(folder_, name_.c_str(), W_OK, AT_EACCESS) != 0)
    Host::Raise(kErrDocReadOnly);
  struct stat held {};
  if (fstat(folder_, &held) != 0 || IsProtectedInStickyFolder(held, old))
    Host::Raise(kErrDocDenied);
  CReplacementFile replacement(folder_);
  if (replacement.Descriptor() < 0) Host::Raise(kErrDocWrite);
  write(replacement.Descriptor());
  if (!replacement.TakeAttributes(&old)) Host::Raise(kErrDocOwner);
  if (replacement.Error() != 0) Host::Raise(WriteFailureOf(replacement.Error()));
  if (fsync(replacement.Descriptor()) != 0) Host::Raise(WriteFailureOf(errno));
  CheckedFile();
  if (gBeforeDocumentRename) gBeforeDocumentRename();
  if (!replacement.RenameOver(name_)) Host::Raise(kErrDocWrite);
  // The rename moves the change time on some file systems; the descriptor still names the file.
  struct stat renamed {};
  if (fstat(replacement.Descriptor(), &renamed) != 0) Host::Raise(kErrDocWrite);
  version_ = VersionOf(renamed);
}
