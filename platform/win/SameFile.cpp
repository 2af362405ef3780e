/*
 * Compares device, inode, size and st_mtim to the second and the nanosecond. If any of these
 * differ, the result is false.
 */
#include "platform/win/SameFile.h"

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}
