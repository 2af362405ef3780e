// Why a document was not saved, in words, for vesk-host's message.
#pragma once

#include <string>

#include "platform/hostapi/HostTypes.h"

// Such as "the file is read-only" or "the file's owner cannot be kept".
std::string SaveFailureReason(ErrorCode code);
