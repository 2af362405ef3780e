#include "platform/host/draw/WarningBudget.h"

#include <unistd.h>

#include <string>
#include <utility>

namespace {

// One write, so that a line of the program's and one of the host's never mix; a pipe that cannot
// take it now loses it (LetStderrDropWhenFull).
void Print(const std::string& line) {
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace

void CWarningBudget::Note(const char* kind, const char* message) {
  std::string line = std::string(kind) + ": " + message + "\n";
  // The engine repeats an error as often as it is raised, where it counts a repeated warning.
  const bool repeated = line == last_;
  last_ = std::move(line);
  if (!repeated && unprinted_ == 0 && printed_ + last_.size() <= kWarningBytes) {
    printed_ += last_.size();
    Print(last_);
  } else {
    ++unprinted_;
  }
}

void CWarningBudget::End() {
  if (unprinted_ != 0) {
    Print("warning: " + std::to_string(unprinted_) + " more of the engine's messages not shown\n");
  }
  *this = {};
}
