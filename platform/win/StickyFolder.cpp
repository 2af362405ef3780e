/*
 * Applies the kernel's sticky-folder rules from stat results, so they hold whatever the system's
 * own setting is.
 */
#include "platform/win/StickyFolder.h"

#include <unistd.h>

bool IsProtectedInStickyFolder(const struct stat& folder, const struct stat& node) {
  // The folder needs both the sticky bit and the world-write bit. A sticky folder that only its
  // group may write does not count.
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return shared && node.st_uid != geteuid() && node.st_uid != folder.st_uid;
}

bool IsProtectedFromWriting(int folder, const struct stat& node) {
  struct stat held {};
  // Nodes that are neither FIFOs nor regular files, and a folder descriptor that fstat cannot
  // read, both give false.
  return (S_ISFIFO(node.st_mode) || S_ISREG(node.st_mode)) && fstat(folder, &held) == 0 &&
         IsProtectedInStickyFolder(held, node);
}
