// The file a document was opened from, held through its folder's descriptor: a save checks and
// replaces the file in that folder, whatever is renamed along its path meanwhile, and saves of one
// file from several processes take turns.
#pragma once

#include <functional>
#include <string>

#include "platform/host/FileIdentity.h"
#include "platform/win/FinalLinks.h"

class DocumentFile {
 public:
  // The file open at descriptor opened, named fileName, which led to found (FollowFinalLinks).
  // Raises kErrDocNotPdf unless found is that file.
  DocumentFile(const std::string& fileName, const FolderEntry& found, int opened);
  ~DocumentFile();
  DocumentFile(const DocumentFile&) = delete;
  DocumentFile& operator=(const DocumentFile&) = delete;

  // Raises kErrDocChanged unless fileName, walked again as at the open, still leads to the name in
  // the folder held, and the file there is as it was opened or last saved (the same inode, size,
  // modification and change times).
  void CheckUnchanged() const;
  // True when target names the file held: the same name in the folder held.
  bool IsAt(const FolderEntry& target) const;
  // Holds a lock on the folder from the check to the rename, so that of two processes saving the
  // file at once the later one finds it changed. The lock is waited for five seconds at most
  // (kErrDocBusy), and not once the host is told to stop (kErrReadingStopped). Checks as
  // CheckUnchanged, refuses a file that allows no writing (kErrDocReadOnly) and another user's
  // file in a sticky world-writable folder (kErrDocDenied), calls write with a new private file
  // made in the folder (CReplacementFile), gives it the old file's owner (else kErrDocOwner),
  // mode (without set-id bits) and access ACL, checks
  // again and renames it over the old file, which the next check then expects. Any failure removes
  // the new file and leaves the old one as it was (kErrDocWrite, or the raise from write). A folder
  // that cannot be locked (one the process may not list) is not saved into (kErrDocWrite).
  void Replace(const std::function<void(int fd)>& write);

 private:
  struct stat CheckedFile() const;

  std::string fileName_;
  std::string name_;  // in the folder
  int folder_ = -1;
  FileVersion version_;
};

// Called by Replace after the last check, just before the rename; only tests set it, to change
// the folder or fail at that moment.
extern std::function<void()> gBeforeDocumentRename;
