/*
 * Maps errno values to refusal codes and replaces files through CAtomicFile: the path form
 * resolves the target with FollowFinalLinks, then the entry form opens the temporary, lets write
 * fill it, keeps the replaced file's attributes, reads the written file's identity and commits.
 */
#include "platform/host/AtomicFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "platform/host/Host.h"
#include "platform/host/SaveFailure.h"
#include "platform/hostapi/PDModel.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/FileError.h"

ErrorCode RefusalOf(int error) {
  switch (error) {
    case EISDIR: return kErrDocNotFile;
    case EACCES: return kErrDocDenied;
    case kErrorReadOnly: return kErrDocReadOnly;
    default: return WriteFailureOf(error);
  }
}

FileIdentity ReplaceFileAtomically(const std::string& target,
                                   const std::function<void(int fd)>& write) {
  std::optional<FolderEntry> found = FollowFinalLinks(target);
  // The errno left by the failed lookup picks the refusal, for example EISDIR gives
  // kErrDocNotFile.
  if (!found) Host::Raise(RefusalOf(errno));
  return ReplaceFileAtomically(std::move(*found), write);
}

FileIdentity ReplaceFileAtomically(FolderEntry target, const std::function<void(int fd)>& write) {
  CAtomicFile replacement(std::move(target));  // gone with the temporary file when anything raises
  if (replacement.Descriptor() < 0) Host::Raise(RefusalOf(replacement.Error()));
  write(replacement.Descriptor());
  if (!replacement.KeepReplacedAttributes()) Host::Raise(kErrDocOwner);
  // The identity is read from the temporary's descriptor before Commit; a failing fstat raises
  // kErrDocWrite while target is still as it was.
  struct stat written {};
  if (fstat(replacement.Descriptor(), &written) != 0) Host::Raise(kErrDocWrite);
  if (!replacement.Commit()) Host::Raise(WriteFailureOf(replacement.Error()));
  return IdentityOf(written);
}
