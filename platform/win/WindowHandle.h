// A window of the stand-in window system: a number that is never reused, 0 for none, so a stale
// handle is told apart from a live window safely.
#pragma once

#include <cstdint>

using WindowHandle = std::uint32_t;
