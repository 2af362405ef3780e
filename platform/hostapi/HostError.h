// A raise inside the host or the plug-in travels as this exception to the innermost frame.
#pragma once

#include "platform/hostapi/HostTypes.h"

struct [[gnu::visibility("default")]] HostError {
  ErrorCode code;
};
