// Writing a file whole or not at all: the bytes go to a private file beside the target
// (CReplacementFile), which is renamed over it only after every byte was written and flushed. A
// file replaced so keeps its mode without its set-id bits, its access ACL and, as far as the
// process may set it, its owner; a new one gets the mode the umask gives. A target that is not a
// regular file (a device, a FIFO) is written in place and stays what it is; a folder is refused.
// The path is walked a name at a time (FollowFinalLinks): a final symbolic link is followed as
// fopen follows it, the target being what the link leads to while the link stays, and in a sticky
// world-writable folder another user's link anywhere on the path is refused (EACCES), as the
// kernel's protection refuses it. A target fopen would not open for writing, or one that allows no
// writing at all, is refused as read-only (kErrorReadOnly).
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/win/FinalLinks.h"
#include "platform/win/ReplacementFile.h"
#include "platform/win/UniqueFd.h"

// Writes every byte to fd, again after an interruption; 0, or the errno of the write that failed
// (EIO for one that wrote nothing). A descriptor opened without blocking (a FIFO or device written
// in place) is waited on as WaitUntilWritable says, failing with its reason. Bytes beyond the first
// megabyte are written only while no stop is requested (StopRequest.h): then it fails with EINTR.
int WriteAll(int fd, const void* data, std::size_t size);

// False when anything failed, with errno saying why (or kErrorReadOnly, kErrorReaderStopped); the
// target is then as it was and no temporary file is left.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size);
// The same for bytes given in pieces, written in order.
bool WriteFileAtomically(const std::string& path, std::span<const std::string_view> pieces);

// The same for bytes that come over time: the temporary file is there from construction; Commit
// puts it in the target's place. Without a successful Commit the temporary file goes at
// destruction. The file replaced is the regular file that path, its final links followed, names
// when constructed; every later step works through the folder found then, and a link put there
// since is replaced, not followed. A device or FIFO there is opened when constructed and written
// directly, without a temporary file: a FIFO that no process reads fails at once (ENXIO) rather
// than waiting for a reader, one whose reader takes nothing for the budget fails
// (kErrorReaderStopped), and a folder fails (EISDIR). Too many links fail (ELOOP). In a sticky
// world-writable folder, a FIFO or file that belongs neither to the process's user nor to the
// folder's owner is not written (EACCES).
class CAtomicFile {
 public:
  explicit CAtomicFile(const std::string& path);
  // The same for a target found already (FollowFinalLinks), which is not looked up again.
  explicit CAtomicFile(FolderEntry target);
  CAtomicFile(const CAtomicFile&) = delete;
  CAtomicFile& operator=(const CAtomicFile&) = delete;

  // False once anything failed (the temporary file could not be made, or a write failed), and
  // once a stop is requested (EINTR).
  bool Append(std::string_view piece);
  // The temporary file, for writers that write it themselves; -1 when it could not be made. Until
  // KeepReplacedAttributes (at the latest, the commit) only the process's user may read it. The
  // target itself when it is written in place.
  int Descriptor() const;
  // Why the file failed, as an errno value or one of FileError.h's; 0 while nothing did.
  int Error() const { return error_; }
  // Gives the temporary file the replaced file's owner and mode, or a new file's mode, now rather
  // than at the commit. False when the owner could not be kept: the file then keeps the process's
  // owner and the mode without its set-id bits.
  bool KeepReplacedAttributes();
  bool Commit();

 private:
  void Open(FolderEntry target);

  CUniqueFd folder_;                     // the target's, as found when constructed
  std::string name_;                     // the target's in folder_
  std::optional<struct stat> replaced_;  // the file at name_ when constructed, if a regular one
  std::optional<CReplacementFile> temp_;
  CUniqueFd inPlace_;  // the target itself, a device or FIFO
  int error_ = 0;
  bool attributesKept_ = false;
};
