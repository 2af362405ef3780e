#include "platform/host/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/host/Host.h"
#include "platform/hostapi/PDModel.h"

namespace {

// The mode a new file gets under the process's umask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void ReplaceFileAtomically(const std::string& target, const std::function<void(const std::string&)>& write) {
  std::string pattern = target + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) Host::Raise(kErrDocWrite);
  struct stat existing {};
  const mode_t mode = stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : NewFileMode();
  const bool prepared = fchmod(fd, mode) == 0;
  close(fd);
  const std::string temporary(name.data());
  try {
    if (!prepared) Host::Raise(kErrDocWrite);
    write(temporary);
    if (std::rename(temporary.c_str(), target.c_str()) != 0) Host::Raise(kErrDocWrite);
  } catch (...) {
    std::remove(temporary.c_str());
    throw;
  }
}
