// Why a file could not be written, where errno has no word for it: reasons of our own, numbered
// past every errno value, carried where errno values are.
#pragma once

#include <string>

constexpr int kErrorReadOnly = 0x10000;       // the target allows this process no writing
constexpr int kErrorReaderStopped = 0x10001;  // a FIFO's or device's reader took nothing in time

// The reason in words: "the file is read-only", "the reader stopped reading", else strerror's.
std::string FileErrorText(int error);
