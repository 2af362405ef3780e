/*
 * Turns typed text into whole numbers without ever rejecting the input.
 */
#include "ui/TypedNumber.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

int ReadTypedNumber(std::string_view typed) {
  constexpr std::size_t kDigits = 10;
  // At most ten characters are read, so "12345678901" gives 1234567890, and "9999999999" saturates
  // to INT_MAX.
  const std::string head(typed.substr(0, kDigits));
  errno = 0;
  const long value = std::strtol(head.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

int ClampTypedNumber(std::string_view typed, int low, int high, int whenZero) {
  const int value = ReadTypedNumber(typed);
  return value == 0 ? whenZero : std::clamp(value, low, high);
}
