// Fixed text fields of the preference record: copied in cut to the field, always terminated.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

template <std::size_t N>
void CopyText(char (&field)[N], const std::string& text) {
  const std::size_t length = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N - 1));
}
