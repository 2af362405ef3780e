// The kernel's protections in sticky world-writable folders such as /tmp, kept whatever the
// machine's setting: there another user's link is not followed, nor another user's FIFO or file
// opened for writing, so that no one can plant a name there for this process to write through.
#pragma once

#include <sys/stat.h>

// True when node, found in folder, is refused so: folder is sticky and world-writable, and node
// belongs neither to the process's effective user nor to the folder's owner.
bool IsProtectedInStickyFolder(const struct stat& folder, const struct stat& node);

// True when node, found in the open folder, is a FIFO or file refused so for writing.
bool IsProtectedFromWriting(int folder, const struct stat& node);
