// Selects a runtime locale for one test, as the plug-in's start-up does, and returns to "C" after.
#pragma once

#include <gtest/gtest.h>

#include "platform/win/RuntimeLocale.h"

class RuntimeLocaleScope {
 public:
  explicit RuntimeLocaleScope(const char* name) { EXPECT_TRUE(SetRuntimeLocale(name)) << name; }
  ~RuntimeLocaleScope() { SetRuntimeLocale("C"); }
  RuntimeLocaleScope(const RuntimeLocaleScope&) = delete;
  RuntimeLocaleScope& operator=(const RuntimeLocaleScope&) = delete;
};
