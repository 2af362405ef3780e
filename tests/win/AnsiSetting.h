// Sets the ANSI code page setting for one test and restores the previous one.
#pragma once

#include "tests/support/EnvScope.h"

class AnsiSetting : public EnvScope {
 public:
  explicit AnsiSetting(const char* value) : EnvScope("VESK_ACP", value) {}
};
