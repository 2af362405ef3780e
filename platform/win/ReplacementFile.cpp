#include "platform/win/ReplacementFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

std::function<void()> gReplacementFileMade;
bool gReplacementFilesNamed = false;

namespace {

constexpr const char* kAccessList = "system.posix_acl_access";
constexpr int kNameAttempts = 100;
// A replacement keeps the replaced file's mode but for its set-id bits: they would lend the
// owner's or group's rights to whatever the new bytes are.
constexpr mode_t kKeptMode = 01777;
// What of that mode the file has until it is complete: its user's part.
constexpr mode_t kOwnersMode = 01700;

// ".vesk" and six letters: eleven bytes, whatever the target's name.
std::string RandomName() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[6];
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return {};
  std::string name = ".vesk";
  for (const unsigned char byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
  return name;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// O_TMPFILE: the file system either makes an unnamed file or says it has none.
int MakeUnnamed(int folder) {
  if (gReplacementFilesNamed) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

bool HasNoUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Through /proc, as any user may; without /proc, by the descriptor itself, which the kernel may
// allow only privileged processes.
int LinkUnnamed(int fd, int folder, const std::string& name) {
  if (linkat(AT_FDCWD, ProcPath(fd).c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
    return 0;
  if (errno != ENOENT) return -1;
  return linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH);
}

// The access ACL of the file at name in folder, as its attribute's bytes; empty when it has none
// or when name no longer leads to the file replaced. Nullopt with errno set when it could not be
// read.
std::optional<std::vector<char>> AccessListOf(int folder, const std::string& name,
                                              const struct stat& replaced) {
  const int fd = openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::vector<char>{};
  struct stat now {};
  std::optional<std::vector<char>> list = std::vector<char>{};
  if (fstat(fd, &now) == 0 && now.st_dev == replaced.st_dev && now.st_ino == replaced.st_ino) {
    const std::string path = ProcPath(fd);  // an O_PATH descriptor takes no fgetxattr
    for (;;) {
      const ssize_t size = getxattr(path.c_str(), kAccessList, nullptr, 0);
      if (size < 0) {
        if (errno != ENODATA && errno != EOPNOTSUPP) list.reset();
        break;
      }
      list->resize(static_cast<std::size_t>(size));
      const ssize_t read = getxattr(path.c_str(), kAccessList, list->data(), list->size());
      if (read >= 0) {
        list->resize(static_cast<std::size_t>(read));
        break;
      }
      if (errno != ERANGE) {  // ERANGE: the list grew meanwhile
        list.reset();
        break;
      }
    }
  }
  const int error = errno;
  close(fd);
  errno = error;
  return list;
}

// Holds SIGINT and SIGTERM back for its life, so that a stop cannot fall between two steps.
class CStopsHeld {
 public:
  CStopsHeld() {
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, &old_);
  }
  ~CStopsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  CStopsHeld(const CStopsHeld&) = delete;
  CStopsHeld& operator=(const CStopsHeld&) = delete;

 private:
  sigset_t old_;
};

}  // namespace

CReplacementFile::CReplacementFile(int folder) : folder_(folder) {
  fd_ = MakeUnnamed(folder_);
  if (fd_ < 0 && HasNoUnnamedFiles(errno)) MakeNamed();
  if (fd_ < 0) {
    error_ = errno != 0 ? errno : EIO;
    return;
  }
  if (gReplacementFileMade) gReplacementFileMade();
}

void CReplacementFile::MakeNamed() {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    name_ = RandomName();
    if (name_.empty()) return;
    const CStopsHeld held;  // no stop between the name and its hold
    fd_ = openat(folder_, name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      removedOnStop_.emplace(folder_, name_);
      return;
    }
    if (errno != EEXIST) return;
  }
}

CReplacementFile::~CReplacementFile() {
  if (fd_ < 0) return;
  close(fd_);
  if (!renamed_ && !name_.empty()) unlinkat(folder_, name_.c_str(), 0);
}

// A default ACL of the folder gave the file entries that the mode 0600 masked; they go before
// the mask can open.
bool CReplacementFile::TakeAttributes(const struct stat* replaced) {
  if (replaced == nullptr) {
    if (fchmod(fd_, NewFileMode()) != 0 && error_ == 0) error_ = errno;
    return true;
  }
  replaced_ = *replaced;
  if (fremovexattr(fd_, kAccessList) != 0 && errno != ENODATA && errno != EOPNOTSUPP && error_ == 0)
    error_ = errno;
  struct stat now {};
  if (fstat(fd_, &now) != 0) {
    if (error_ == 0) error_ = errno;
    return false;
  }
  const bool ownerKept = (now.st_uid == replaced->st_uid && now.st_gid == replaced->st_gid) ||
                         fchown(fd_, replaced->st_uid, replaced->st_gid) == 0;
  if (fchmod(fd_, replaced->st_mode & kOwnersMode) != 0 && error_ == 0) error_ = errno;
  return ownerKept;
}

// The ACL sets the group's and others' bits of the mode with its entries, in one step.
bool CReplacementFile::TakeAccessList(const std::string& name) {
  if (!replaced_) return true;
  const std::optional<std::vector<char>> list = AccessListOf(folder_, name, *replaced_);
  if (!list) return false;
  if (!list->empty()) return fsetxattr(fd_, kAccessList, list->data(), list->size(), 0) == 0;
  return fchmod(fd_, replaced_->st_mode & kKeptMode) == 0;
}

// An unnamed file takes a name of its own first, since only a named file can be renamed over
// another.
bool CReplacementFile::Name() {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = RandomName();
    if (name.empty()) return false;
    if (LinkUnnamed(fd_, folder_, name) == 0) {
      name_ = std::move(name);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// The stops are held from the link to the rename, so that only SIGKILL can leave the name.
bool CReplacementFile::RenameOver(const std::string& name) {
  if (!TakeAccessList(name)) return false;
  const CStopsHeld held;
  const bool wasUnnamed = name_.empty();
  if (wasUnnamed && !Name()) return false;
  if (renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) {
    const int error = errno;
    if (wasUnnamed) {
      unlinkat(folder_, name_.c_str(), 0);
      name_.clear();
    }
    errno = error;
    return false;
  }
  renamed_ = true;
  removedOnStop_.reset();
  return true;
}
