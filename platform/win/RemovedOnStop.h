// A file name that a stop signal (SIGINT, SIGTERM) removes before it ends the process, for a file
// that must not outlive its write but has to be named while it is written.
#pragma once

#include <string>

class CRemovedOnStop {
 public:
  // Until destroyed, a SIGINT or SIGTERM whose action is to end the process removes name from
  // folder first (folder must stay open that long); one that a handler of the process takes is
  // passed to that handler alone, since the process goes on and its writer removes the file.
  // Holds at most a few names at once: past that, name is not held.
  CRemovedOnStop(int folder, const std::string& name);
  ~CRemovedOnStop();
  CRemovedOnStop(const CRemovedOnStop&) = delete;
  CRemovedOnStop& operator=(const CRemovedOnStop&) = delete;

 private:
  int slot_ = -1;
};
