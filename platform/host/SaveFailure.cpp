#include "platform/host/SaveFailure.h"

#include <cerrno>
#include <cstring>

#include "platform/hostapi/PDModel.h"

std::string SaveFailureReason(ErrorCode code) {
  switch (code) {
    case kErrDocReadOnly: return "the file is read-only";
    case kErrDocOwner: return "the file's owner cannot be kept";
    case kErrDocWrite: return "the file could not be written";
    case kErrDocChanged: return "the file changed since it was opened";
    case kErrDocBusy: return "another program is saving this file";
    case kErrReadingStopped: return "the host was told to stop";
    case kErrDocNotFile: return std::strerror(EISDIR);  // as a folder refused at the open says
    case kErrDocDenied: return std::strerror(EACCES);   // as fopen refused says
    case kErrNoMemory: return "out of memory";
    default: return "host error " + std::to_string(code);
  }
}
