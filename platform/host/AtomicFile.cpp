#include "platform/host/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/host/Host.h"
#include "platform/hostapi/PDModel.h"
#include "platform/win/AtomicFile.h"

namespace {

// The file a save replaces: the one a symbolic link names, so the link stays a link.
std::string ReplacedFile(const std::string& target) {
  struct stat link {};
  if (lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return target;
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(target.c_str(), nullptr),
                                                         &std::free);
  if (real == nullptr) Host::Raise(kErrDocWrite);  // a link to nothing: no file to replace
  return real.get();
}

// A file without any write permission is the user's word that it stays as it is, whoever saves.
bool MayReplace(const std::string& file, const struct stat& info) {
  return (info.st_mode & 0222) != 0 && faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0;
}

// The owner first: changing it clears the set-id bits that the mode then puts back.
void KeepOwnerAndMode(int fd, const struct stat& old) {
  struct stat now {};
  if (fstat(fd, &now) != 0) Host::Raise(kErrDocWrite);
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      fchown(fd, old.st_uid, old.st_gid) != 0)
    Host::Raise(kErrDocOwner);
  if (fchmod(fd, old.st_mode & 07777) != 0) Host::Raise(kErrDocWrite);
}

}  // namespace

void ReplaceFileAtomically(const std::string& target, const std::function<void(int fd)>& write) {
  const std::string file = ReplacedFile(target);
  struct stat existing {};
  const bool replacing = stat(file.c_str(), &existing) == 0;
  if (replacing && !MayReplace(file, existing)) Host::Raise(kErrDocReadOnly);
  CAtomicFile replacement(file);  // gone with the temporary file when anything below raises
  if (replacement.Descriptor() < 0) Host::Raise(kErrDocWrite);
  write(replacement.Descriptor());
  if (replacing) KeepOwnerAndMode(replacement.Descriptor(), existing);
  if (!replacement.Commit()) Host::Raise(kErrDocWrite);
}
