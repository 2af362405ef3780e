#include "platform/host/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/Host.h"
#include "platform/host/ResolvedPath.h"
#include "platform/hostapi/PDModel.h"
#include "platform/win/AtomicFile.h"

namespace {

// The file a save replaces: the one a symbolic link names, so the link stays a link.
std::string ReplacedFile(const std::string& target) {
  struct stat link {};
  if (lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return target;
  const std::string real = ResolvedPath(target);
  if (real.empty()) Host::Raise(kErrDocWrite);  // a link to nothing: no file to replace
  return real;
}

// A file without any write permission is the user's word that it stays as it is, whoever saves.
bool MayReplace(const std::string& file, const struct stat& info) {
  return (info.st_mode & 0222) != 0 && faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0;
}

// Refuses an existing file that may not be replaced.
void CheckReplaceable(const std::string& file) {
  struct stat existing {};
  if (stat(file.c_str(), &existing) == 0 && !MayReplace(file, existing))
    Host::Raise(kErrDocReadOnly);
}

FileIdentity WriteAndRename(const std::string& file, const std::function<void(int fd)>& write) {
  CAtomicFile replacement(file);  // gone with the temporary file when anything below raises
  if (replacement.Descriptor() < 0)
    Host::Raise(replacement.Error() == EISDIR ? kErrDocNotFile : kErrDocWrite);
  write(replacement.Descriptor());
  if (!replacement.KeepReplacedAttributes()) Host::Raise(kErrDocOwner);
  struct stat written {};
  if (fstat(replacement.Descriptor(), &written) != 0) Host::Raise(kErrDocWrite);
  if (!replacement.Commit()) Host::Raise(kErrDocWrite);
  return IdentityOf(written);
}

}  // namespace

FileIdentity ReplaceFileAtomically(const std::string& target,
                                   const std::function<void(int fd)>& write) {
  const std::string file = ReplacedFile(target);
  CheckReplaceable(file);
  return WriteAndRename(file, write);
}
