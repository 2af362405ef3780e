// A file as the file system knows it, whatever name leads to it: its device and inode; and what
// moves whenever its bytes or attributes change.
#pragma once

#include <sys/stat.h>

#include <ctime>

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

inline FileIdentity IdentityOf(const struct stat& info) { return {info.st_dev, info.st_ino}; }

// A file as it was when last seen: another writer changes its size or one of its times, even when
// it writes in place and keeps the inode.
struct FileVersion {
  FileIdentity identity;
  off_t size = 0;
  std::timespec modified{};
  std::timespec changed{};
  bool operator==(const FileVersion& other) const {
    const auto same = [](const std::timespec& a, const std::timespec& b) {
      return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return identity == other.identity && size == other.size && same(modified, other.modified) &&
           same(changed, other.changed);
  }
};

inline FileVersion VersionOf(const struct stat& info) {
  return {IdentityOf(info), info.st_size, info.st_mtim, info.st_ctim};
}
