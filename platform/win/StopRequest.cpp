/*
 * Holds the host's stop callback and asks it on demand; an unset callback means no stop.
 */
#include "platform/win/StopRequest.h"

bool (*gStopRequested)() = nullptr;

bool StopRequested() { return gStopRequested != nullptr && gStopRequested(); }
