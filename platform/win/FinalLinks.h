// Where a path leads once its final symbolic links are followed, held as the open folder and the
// name in it: every later step works through that folder, so renaming or swapping a folder along
// the path cannot redirect it.
#pragma once

#include <optional>
#include <string>

#include "platform/win/UniqueFd.h"

struct FolderEntry {
  CUniqueFd folder;  // opened with O_PATH
  std::string name;  // "." or ".." when the path names a folder itself
};

// Follows the final links as open follows them, each looked up once: a link to nothing leads to
// the name it holds, where a file can be made. A link in a sticky world-writable folder is followed
// only when it belongs to the process's effective user or to the folder's owner, as the kernel's
// protection has it (IsProtectedInStickyFolder). Null with errno: EACCES for a link refused so,
// ELOOP past 40 links, or why a folder on the way could not be opened.
std::optional<FolderEntry> FollowFinalLinks(const std::string& path);
