/*
 * Writes each debug text as one stderr line after the program's short name.
 */
#include "platform/win/DebugOutput.h"

#include <errno.h>

#include <cstdio>

void OutputDebugText(std::string_view text) {
  std::fprintf(stderr, "%s: %.*s\n", program_invocation_short_name, static_cast<int>(text.size()),
               text.data());
}
