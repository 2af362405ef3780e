// Files the host writes over something a user keeps are written whole or not at all (CAtomicFile),
// keeping what the user set on the file they replace.
#pragma once

#include <functional>
#include <string>

#include "platform/host/FileIdentity.h"
#include "platform/hostapi/HostTypes.h"
#include "platform/win/FinalLinks.h"

// Calls write with an open temporary file beside target that only this process's user may read,
// gives that file target's owner and mode, then renames it over target, and answers the new file's
// identity; every step after target is found works through the folder found (CAtomicFile). A final
// symbolic link is followed as fopen follows it: the file it names is replaced and the link stays.
// In a sticky world-writable folder, another user's link, FIFO or file is refused (kErrDocDenied),
// as the kernel's protections have fopen refuse it. A device or FIFO
// is written in place and stays what it is (a FIFO that no process reads: kErrDocWrite, at once;
// one whose reader stops reading: kErrDocWrite within the render budget). Refused before anything
// is written: a folder (kErrDocNotFile), a target that allows this process no writing, or none at
// all even for a process that could write it anyway (kErrDocReadOnly). Refused after: a target
// whose owner cannot be kept (kErrDocOwner). Any failure (kErrDocWrite, or a raise from write)
// removes the temporary file and leaves target as it was.
FileIdentity ReplaceFileAtomically(const std::string& target,
                                   const std::function<void(int fd)>& write);
// The same for a target found already (FollowFinalLinks), which is not looked up again.
FileIdentity ReplaceFileAtomically(FolderEntry target, const std::function<void(int fd)>& write);
// What a target that could not be found (errno) or replaced (CAtomicFile::Error) is refused as.
ErrorCode RefusalOf(int error);
