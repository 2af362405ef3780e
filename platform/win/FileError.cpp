/*
 * Turns an error number, either errno's or one of the two reasons of our own, into words.
 */
#include "platform/win/FileError.h"

#include <cstring>

std::string FileErrorText(int error) {
  switch (error) {
    case kErrorReadOnly: return "the file is read-only";
    case kErrorReaderStopped: return "the reader stopped reading";
    default: return std::strerror(error);
  }
}
