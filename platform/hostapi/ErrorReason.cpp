/*
 * Maps each error code the host raises to a short English reason, and gives any unlisted code as
 * "an unexpected error" with its number in hex.
 */
#include "platform/hostapi/ErrorReason.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/hostapi/Cos.h"
#include "platform/hostapi/PDModel.h"

std::string HostErrorReason(ErrorCode code) {
  switch (code) {
    case kErrMissingObject: return "something it needs is gone";
    case kErrNoMemory: return "out of memory";
    case kErrBadArgument: return "a value it was given is out of range";
    case kErrCosNotDict: return "a value of the document is not a dictionary";
    case kErrCosNotArray: return "a value of the document is not an array";
    case kErrCosNotNumber: return "a value of the document is not a number";
    case kErrCosNotBoolean: return "a value of the document is not a boolean";
    case kErrCosNotName: return "a value of the document is not a name";
    case kErrCosNotString: return "a value of the document is not a string";
    case kErrCosUnsupported: return "a value of the document cannot be used so";
    case kErrCosIndexRange: return "an index is past the end of an array";
    case kErrDocNotPdf: return "not a PDF file or damaged";
    case kErrDocNeedsPassword: return "needs a password";
    case kErrDocWrite: return "the file could not be written";
    case kErrDocNotFile: return "not a regular file";
    case kErrDocReadOnly: return "the file is read-only";
    case kErrDocOwner: return "the file's owner cannot be kept";
    case kErrDocChanged: return "the file changed since it was opened";
    case kErrDocBusy: return "another program is saving this file";
    // These three answer the C library's own text for the matching errno, so it varies with the
    // platform and locale; it is copied into the returned string at once, before a later strerror
    // call can overwrite it.
    case kErrDocNoSpace: return std::strerror(ENOSPC);
    case kErrDocTooLarge: return std::strerror(EFBIG);
    case kErrDocDenied: return std::strerror(EACCES);  // as fopen refused says
    case kErrDocBeyondBudget: return "the document needs more memory than its budget";
    case kErrContentTooLarge: return "the page's content is larger than the host reads";
    case kErrReadingStopped: return "the host was told to stop";
    case kErrReadingTooLong: return "it took longer than the render budget";
    case kErrDrawingFailed: return "the drawing failed";
    default: {
      char text[40];
      // For example, 0x20010099 gives "an unexpected error (0x20010099)", 32 characters, so any
      // 32-bit code fits the buffer. Code 0 prints as "0", because the # flag adds no 0x prefix to
      // zero.
      std::snprintf(text, sizeof text, "an unexpected error (%#x)", static_cast<unsigned>(code));
      return text;
    }
  }
}
