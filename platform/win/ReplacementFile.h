// A private file made in an open folder to take a target's place there, as a whole: made 0600,
// so that no other user can read it while it is written, under a short name of its own, so that
// a target's name of any length leaves room for it; given the target's owner and mode once its
// bytes are there, then renamed over the target in that same folder. Unless renamed it is removed
// from that folder, wherever the folder has been moved meanwhile.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>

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

  // Gives the file the owner of replaced, then its mode (changing the owner clears the set-id bits
  // that the mode then puts back); without replaced, the mode a new file gets under the umask.
  // False when the owner could not be kept: the file then keeps the process's owner and takes the
  // mode without its set-id bits. A mode that could not be set shows in Error().
  bool TakeAttributes(const struct stat* replaced);
  // Renames the file over name in the folder; false with errno set when it could not be.
  bool RenameOver(const std::string& name);

 private:
  int folder_;
  std::string name_;
  int fd_ = -1;
  int error_ = 0;
  bool renamed_ = false;
};

// Called just after each replacement file is made, before any byte is written to it; only tests
// set it, to look at the file or move its folder at that moment.
extern std::function<void()> gReplacementFileMade;
