// A private file made in an open folder to take a target's place there, as a whole: made 0600
// and unnamed, so that no other user can read it while it is written and nothing is left of it
// should the process end on the way; given the target's owner once its bytes are there, and the
// target's mode (without set-id bits) and access ACL just before it takes a name and at once the
// target's, in that same folder. Where the file system has no unnamed files it is named at once
// (".vesk" and six letters, so that a target's name of any length leaves room for it), and
// removed unless renamed, by a stop signal too, from that folder wherever the folder has been
// moved meanwhile.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/win/RemovedOnStop.h"

class CReplacementFile {
 public:
  // Makes the file in folder, which must stay open for the object's life; Descriptor() is then -1
  // and Error() says why when it could not be made.
  explicit CReplacementFile(int folder);
  ~CReplacementFile();
  CReplacementFile(const CReplacementFile&) = delete;
  CReplacementFile& operator=(const CReplacementFile&) = delete;

  int Descriptor() const { return fd_; }
  // An errno value; 0 while nothing failed.
  int Error() const { return error_; }

  // Gives the file the owner of replaced and, of its mode, the user's part, dropping what the
  // folder's default ACL gave it; without replaced, the mode a new file gets under the umask, and
  // what the folder's default ACL gives a new file. False when the owner could not be kept: the
  // file then keeps the process's owner. A mode that could not be set shows in Error().
  bool TakeAttributes(const struct stat* replaced);
  // Gives the file the rest of replaced's mode, without the set-id bits, and the access ACL of
  // the file at name when that is still the file replaced, then renames the file over name in the
  // folder; false with errno set when any of it could not be done. An ACL that the new file
  // cannot take (a file system without ACLs) refuses the rename rather than widen access.
  bool RenameOver(const std::string& name);

 private:
  void MakeNamed();
  bool TakeAccessList(const std::string& name);
  bool Name();

  int folder_;
  std::string name_;  // empty while the file is unnamed
  std::optional<CRemovedOnStop> removedOnStop_;
  std::optional<struct stat> replaced_;
  int fd_ = -1;
  int error_ = 0;
  bool renamed_ = false;
};

// Called just after each replacement file is made, before any byte is written to it; only tests
// set it, to look at the file or move its folder at that moment.
extern std::function<void()> gReplacementFileMade;
// Only tests set it: each replacement file is then named from the start, as on a file system
// without unnamed files.
extern bool gReplacementFilesNamed;
