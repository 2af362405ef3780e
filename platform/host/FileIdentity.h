// A file as the file system knows it, whatever name leads to it: its device and inode.
#pragma once

#include <sys/stat.h>

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

inline FileIdentity IdentityOf(const struct stat& info) { return {info.st_dev, info.st_ino}; }
