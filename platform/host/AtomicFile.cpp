#include "platform/host/AtomicFile.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/host/Host.h"
#include "platform/hostapi/PDModel.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/FileError.h"

namespace {

ErrorCode RefusalOf(int error) {
  switch (error) {
    case EISDIR: return kErrDocNotFile;
    case kErrorReadOnly: return kErrDocReadOnly;
    default: return kErrDocWrite;
  }
}

}  // namespace

FileIdentity ReplaceFileAtomically(const std::string& target,
                                   const std::function<void(int fd)>& write) {
  CAtomicFile replacement(target);  // gone with the temporary file when anything below raises
  if (replacement.Descriptor() < 0) Host::Raise(RefusalOf(replacement.Error()));
  write(replacement.Descriptor());
  if (!replacement.KeepReplacedAttributes()) Host::Raise(kErrDocOwner);
  struct stat written {};
  if (fstat(replacement.Descriptor(), &written) != 0) Host::Raise(kErrDocWrite);
  if (!replacement.Commit()) Host::Raise(kErrDocWrite);
  return IdentityOf(written);
}
