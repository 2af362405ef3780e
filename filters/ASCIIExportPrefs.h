// The plain-text export settings: stored with the user's preferences, read by the plain-text
// writer.
#pragma once

#include <cstdint>

struct ASCIIExportPrefs {
  std::int32_t Wrap;
  std::int32_t WrapWidth;
  std::int32_t TableDelimiter;  // 0 tab, 1 comma, 2 blank, 3 semicolon
  std::int32_t TableQualifier;
  std::int32_t SuperQualifier;  // 0 none, 1 parentheses, 2 brackets, 3 braces
  std::int32_t SpaceBeforeSuper;
  std::int32_t Images;  // 0 ignore, 1 substitute text
  char ImageSubText[1024];
};
