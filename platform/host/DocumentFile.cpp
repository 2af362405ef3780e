#include "platform/host/DocumentFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/host/Host.h"
#include "platform/host/StopFlag.h"
#include "platform/hostapi/PDModel.h"
#include "platform/win/Clock.h"

std::function<void()> gBeforeDocumentRename;

namespace {

// A folder the process may search but not list is still held, so its documents open; only saving
// into it is refused, since such a descriptor cannot be locked.
int OpenFolder(const std::string& name) {
  const int fd = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd >= 0 ? fd : open(name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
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
      if (RenderingStopped()) Host::Raise(kErrReadingStopped);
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

// A new file beside the old one under a name no one else holds, gone again unless renamed into
// place. Made with the mode a plain create gives under the umask.
class NewFile {
 public:
  NewFile(int folder, const std::string& beside) : folder_(folder) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      unsigned char random[6];
      if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) break;
      name_ = beside + '.';
      for (const unsigned char byte : random) name_ += kLetters[byte % (sizeof kLetters - 1)];
      fd_ = openat(folder_, name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) Host::Raise(kErrDocWrite);
  }
  ~NewFile() {
    close(fd_);
    if (!renamed_) unlinkat(folder_, name_.c_str(), 0);
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  int Descriptor() const { return fd_; }

  // The owner first: changing it clears the set-id bits that the mode then puts back.
  void KeepOwnerAndMode(const struct stat& old) {
    struct stat now {};
    if (fstat(fd_, &now) != 0) Host::Raise(kErrDocWrite);
    const bool ownerKept = (now.st_uid == old.st_uid && now.st_gid == old.st_gid) ||
                           fchown(fd_, old.st_uid, old.st_gid) == 0;
    if (!ownerKept) Host::Raise(kErrDocOwner);
    if (fchmod(fd_, old.st_mode & 07777) != 0) Host::Raise(kErrDocWrite);
  }

  // The file as it is after the rename, which moves its change time on some file systems: the
  // descriptor still names it.
  FileVersion RenameOver(const std::string& name) {
    if (renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) Host::Raise(kErrDocWrite);
    renamed_ = true;
    struct stat renamed {};
    if (fstat(fd_, &renamed) != 0) Host::Raise(kErrDocWrite);
    return VersionOf(renamed);
  }

 private:
  int folder_;
  std::string name_;
  int fd_ = -1;
  bool renamed_ = false;
};

}  // namespace

DocumentFile::DocumentFile(const std::string& fileName, const std::string& resolvedName, int opened)
    : fileName_(fileName) {
  const std::size_t slash = resolvedName.rfind('/');
  if (slash == std::string::npos) Host::Raise(kErrDocNotPdf);
  folderName_ = slash == 0 ? "/" : resolvedName.substr(0, slash);
  name_ = resolvedName.substr(slash + 1);
  folder_ = OpenFolder(folderName_);
  struct stat file {};
  struct stat found {};
  if (folder_ < 0 || fstat(opened, &file) != 0 ||
      fstatat(folder_, name_.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0 ||
      IdentityOf(found) != IdentityOf(file)) {
    if (folder_ >= 0) close(folder_);
    Host::Raise(kErrDocNotPdf);
  }
  version_ = VersionOf(file);
}

DocumentFile::~DocumentFile() { close(folder_); }

void DocumentFile::CheckUnchanged() const { CheckedFile(); }

struct stat DocumentFile::CheckedFile() const {
  struct stat held {};
  struct stat named {};
  struct stat file {};
  struct stat given {};
  const bool folderKept = fstat(folder_, &held) == 0 && stat(folderName_.c_str(), &named) == 0 &&
                          IdentityOf(held) == IdentityOf(named);
  const bool fileKept = folderKept &&
                        fstatat(folder_, name_.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0 &&
                        VersionOf(file) == version_;
  if (!fileKept || stat(fileName_.c_str(), &given) != 0 || IdentityOf(given) != version_.identity)
    Host::Raise(kErrDocChanged);
  return file;
}

// A file without any write permission is the user's word that it stays as it is, whoever saves.
void DocumentFile::Replace(const std::function<void(int fd)>& write) {
  const FolderLock lock(folder_);
  const struct stat old = CheckedFile();
  if ((old.st_mode & 0222) == 0 || faccessat(folder_, name_.c_str(), W_OK, AT_EACCESS) != 0)
    Host::Raise(kErrDocReadOnly);
  NewFile replacement(folder_, name_);
  write(replacement.Descriptor());
  replacement.KeepOwnerAndMode(old);
  if (fsync(replacement.Descriptor()) != 0) Host::Raise(kErrDocWrite);
  CheckedFile();
  if (gBeforeDocumentRename) gBeforeDocumentRename();
  version_ = replacement.RenameOver(name_);
}
