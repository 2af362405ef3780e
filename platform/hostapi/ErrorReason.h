// Every code the host raises, in words: what vesk-host and the automation's refusals say instead of
// a number.
#pragma once

#include <string>

#include "platform/hostapi/HostTypes.h"

// Such as "out of memory", "it took longer than the render budget" or "the drawing failed"; a code
// the host does not raise (the plug-in's own) is "an unexpected error" with its number.
std::string HostErrorReason(ErrorCode code);
