// A text with every occurrence of one string replaced by another, for fixtures written once and
// used with a few words changed.
#pragma once

#include <string>

inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}
