#include "platform/win/ReplacementFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::function<void()> gReplacementFileMade;

namespace {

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

}  // namespace

CReplacementFile::CReplacementFile(int folder) : folder_(folder) {
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    name_ = RandomName();
    if (name_.empty()) break;
    fd_ = openat(folder_, name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error_ = errno != 0 ? errno : EIO;
    return;
  }
  if (gReplacementFileMade) gReplacementFileMade();
}

CReplacementFile::~CReplacementFile() {
  if (fd_ < 0) return;
  close(fd_);
  if (!renamed_) unlinkat(folder_, name_.c_str(), 0);
}

bool CReplacementFile::TakeAttributes(const struct stat* replaced) {
  if (replaced == nullptr) {
    if (fchmod(fd_, NewFileMode()) != 0 && error_ == 0) error_ = errno;
    return true;
  }
  struct stat now {};
  if (fstat(fd_, &now) != 0) {
    if (error_ == 0) error_ = errno;
    return false;
  }
  const bool ownerKept = (now.st_uid == replaced->st_uid && now.st_gid == replaced->st_gid) ||
                         fchown(fd_, replaced->st_uid, replaced->st_gid) == 0;
  const mode_t mode = replaced->st_mode & (ownerKept ? 07777 : 0777);
  if (fchmod(fd_, mode) != 0 && error_ == 0) error_ = errno;
  return ownerKept;
}

bool CReplacementFile::RenameOver(const std::string& name) {
  if (renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) return false;
  renamed_ = true;
  return true;
}
