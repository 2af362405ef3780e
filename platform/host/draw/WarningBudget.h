// The engine's warnings and errors of one reading or drawing, printed to stderr up to a few KB and
// then only counted: a page that repeats a broken operator thousands of times adds a few KB to the
// host's log, not hundreds of MB, and the first errors still say why a drawing failed.
#pragma once

#include <cstddef>
#include <string>

// The bytes of lines a reading or drawing may print.
inline constexpr std::size_t kWarningBytes = 4096;

class CWarningBudget {
 public:
  // Prints "kind: message" while the bytes last, else counts it; counts it too when it repeats the
  // message before.
  void Note(const char* kind, const char* message);
  // Prints one line with the count of the messages not printed, if any, and starts afresh.
  void End();

 private:
  std::size_t printed_ = 0;  // bytes
  std::size_t unprinted_ = 0;
  std::string last_;  // the line of the message before
};
