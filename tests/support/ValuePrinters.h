// How failure messages show the model's value types rather than their bytes: a wide string quoted,
// ASCII as itself, TAB as \t and other units as \uXXXX; a rectangle as (left, top, right, bottom).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "model/FloatRect.h"
#include "model/WideString.h"

inline std::string QuotedUnits(const CWideString& text) {
  std::string out = "\"";
  for (int i = 0; i < text.GetLength(); ++i) {
    const WCHAR unit = text.GetAt(i);
    if (unit == u'\t') {
      out += "\\t";
    } else if (unit == u'"' || unit == u'\\') {
      out += '\\';
      out += static_cast<char>(unit);
    } else if (unit >= 0x20 && unit < 0x7F) {
      out += static_cast<char>(unit);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(unit));
      out += buffer;
    }
  }
  return out + "\"";
}

inline void PrintTo(const CWideString& text, std::ostream* out) { *out << QuotedUnits(text); }

inline void PrintTo(const CFloatRect& rect, std::ostream* out) {
  *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

// For EXPECT_TRUE: all four edges equal exactly; a failure shows both rectangles.
inline ::testing::AssertionResult SameRect(const CFloatRect& actual, const CFloatRect& expected) {
  if (actual.EqualRect(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << ::testing::PrintToString(actual) << " is not " << ::testing::PrintToString(expected);
}
