// Another user (uid and gid 65534) played through setpriv, for files that are not the test's.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/CommandRun.h"

// The shell line as run by that user.
inline std::string AsNobody(const std::string& line) {
  return "setpriv --reuid=65534 --regid=65534 --clear-groups -- " + line;
}

// False where the test cannot become that user (it needs root, and setpriv).
inline bool CanPlayNobody() { return geteuid() == 0 && RunCommand(AsNobody("true")).status == 0; }

// Skips the test, loudly, where that user cannot be played.
#define SKIP_UNLESS_ANOTHER_USER()                                                               \
  if (!CanPlayNobody())                                                                          \
  GTEST_SKIP() << "\n*** NOT RUN: another user cannot be played here (setpriv needs root); run " \
                  "the test as root. ***"
