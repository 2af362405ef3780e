// Where a path leads, walked one name at a time from a folder's descriptor and held as the open
// folder and the name in it: every later step works through that folder, so renaming or swapping a
// folder along the path cannot redirect it, and no link is followed that the walk did not check.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/win/UniqueFd.h"

struct FolderEntry {
  CUniqueFd folder;  // opened with O_PATH
  std::string name;  // "." or ".." when the path names a folder itself
};

// Walks path as open walks it, each link read once and followed from the folder it lies in, the
// final one included: a link to nothing leads to the name it holds, where a file can be made. Every
// link on the way, a folder's as much as the last name's, is followed only as the kernel's
// protection in sticky world-writable folders has it (IsProtectedInStickyFolder), whatever the
// machine's setting. Null with errno: EACCES for a link refused so, ELOOP past 40 links, or why a
// folder on the way could not be opened (ENOENT, ENOTDIR, EACCES).
std::optional<FolderEntry> FollowFinalLinks(const std::string& path);

// Walks path's folders as FollowFinalLinks does and stops at its last name, which is not followed:
// the entry is that name in the folder found, whatever is there.
std::optional<FolderEntry> FindFinalName(const std::string& path);

// Opens what path leads to (FollowFinalLinks) with flags, O_NOFOLLOW and O_CLOEXEC added, so that
// the name found is what opens and not a link put there since (ELOOP); -1 with errno.
int OpenFollowingLinks(const std::string& path, int flags);

// Makes the folder path names with mode, its folders walked as FollowFinalLinks walks them; as
// mkdir, a link at the last name is not followed. False with errno (EEXIST when something is
// there).
bool MakeFolderAt(std::string path, mode_t mode);
