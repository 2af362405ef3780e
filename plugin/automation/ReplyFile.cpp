/*
 * Places and writes the reply file. Its path is rebuilt from the temporary folder on each call,
 * with a fixed root path as the fallback, and each write creates the file anew.
 */
#include "plugin/automation/ReplyFile.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/win/AtomicFile.h"
#include "platform/win/TempFolder.h"
#include "plugin/base/PlugInGlobals.h"

namespace {

constexpr const char* kReplyName = "qrnsoftworks_temp.tmp";
constexpr const char* kFallbackPath = "/qrnsoftworks_temp.tmp";  // the root of the system drive

}  // namespace

std::string ReplyFilePath() {
  const std::string folder = TempFolderPath();
  std::string path = folder + kReplyName;
  // An empty temporary folder, or a path too long for the path buffer, gives the fallback.
  if (folder.empty() || path.size() >= kPathBufferSize) return kFallbackPath;
  return path;
}

// A failed unlink, as when no file is there, is ignored.
void RemoveReplyFile() { unlink(ReplyFilePath().c_str()); }

bool WriteReplyFile(std::string_view line) {
  const std::string path = ReplyFilePath();
  // O_EXCL makes the write fail unless RemoveReplyFile cleared the path first.
  const int fd =
      open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, line.data(), line.size()) == 0;
  if (close(fd) != 0 || !written) {
    unlink(path.c_str());
    return false;
  }
  return true;
}
