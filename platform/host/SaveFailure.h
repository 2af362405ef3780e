// Why a document or a file was not written, in words, for vesk-host's messages, and what a write
// that failed raises.
#pragma once

#include <string>

#include "platform/hostapi/HostTypes.h"

// Such as "the file is read-only", "No space left on device" or "File too large".
std::string SaveFailureReason(ErrorCode code);

// Whether code refuses the file written rather than the document: kErrDocWrite and the codes of
// WriteFailureOf, a folder, a target without write permission, its owner, or another user's.
bool IsWriteRefusal(ErrorCode code);

// What a write that failed with errno error raises: the system's reason where a user can act on it
// (kErrDocNoSpace for a full disk or quota, kErrDocTooLarge past the file-size limit), else
// kErrDocWrite.
ErrorCode WriteFailureOf(int error);
