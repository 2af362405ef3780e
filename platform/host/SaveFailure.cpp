/*
 * Words a host error code for save messages, and maps the errno of a failed write to an error
 * code. kErrDocNotFile reads as the system's EISDIR text; other codes take HostErrorReason.
 */
#include "platform/host/SaveFailure.h"

#include <cerrno>
#include <cstring>

#include "platform/hostapi/ErrorReason.h"
#include "platform/hostapi/PDModel.h"

std::string SaveFailureReason(ErrorCode code) {
  if (code == kErrDocNotFile) return std::strerror(EISDIR);  // as a folder refused at the open says
  return HostErrorReason(code);
}

bool IsWriteRefusal(ErrorCode code) {
  switch (code) {
    case kErrDocWrite:
    case kErrDocNoSpace:
    case kErrDocTooLarge:
    case kErrDocNotFile:
    case kErrDocReadOnly:
    case kErrDocOwner:
    case kErrDocDenied: return true;
    default: return false;
  }
}

// ENOSPC and EDQUOT both become kErrDocNoSpace. Any other errno, 0 included, becomes kErrDocWrite.
ErrorCode WriteFailureOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return kErrDocNoSpace;
    case EFBIG: return kErrDocTooLarge;
    default: return kErrDocWrite;
  }
}
