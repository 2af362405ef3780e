#include "platform/hostapi/OpenFailure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/hostapi/PDModel.h"

namespace {

// The system's reason when the file cannot be opened for reading as a regular file; empty when it
// can.
std::string FileReason(const std::string& file) {
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) return std::strerror(errno);
  if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(status.st_mode)) return "not a regular file";
  if (access(file.c_str(), R_OK) != 0) return std::strerror(errno);
  return {};
}

}  // namespace

std::string OpenFailureReason(const std::string& file, ErrorCode code) {
  if (code == kErrDocNeedsPassword) return "needs a password";
  if (code == kErrNoMemory) return "out of memory";
  if (code == kErrDocBeyondBudget) return "the document needs more memory than its budget";
  if (code == kErrReadingTooLong) return "the document took too long to open";
  if (code == kErrReadingStopped) return "the host was told to stop";
  if (code == kErrDocDenied) return std::strerror(EACCES);  // a link refused on the way
  const std::string reason = FileReason(file);
  return reason.empty() ? "not a PDF file or damaged" : reason;
}
