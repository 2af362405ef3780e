#include "platform/host/QueryAnswer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/Dde.h"
#include "platform/win/DdeSocket.h"
#include "platform/win/TempFolder.h"

namespace {

// Where the plug-in writes a query's answer: its fixed name in the temporary folder, or the root
// of the system drive when that path would not fit in the plug-in's 260 characters.
std::string ReplyFilePath() {
  const std::string folder = TempFolderPath();
  std::string path = folder + "qrnsoftworks_temp.tmp";
  if (folder.empty() || path.size() >= 260) path = "/qrnsoftworks_temp.tmp";
  return path;
}

bool IsQuery(std::string_view command) {
  return command.starts_with("getnumpages;") || command.starts_with("getpagecropbox;");
}

}  // namespace

std::string QueryAnswer(std::string_view command, std::uint32_t result) {
  if ((result & kDdeAck) == 0 || !IsQuery(command)) return {};
  // Only a plain file is read: nothing at the path can make the server wait.
  const int fd = open(ReplyFilePath().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text(kMaxDdeAnswer, '\0');
  struct stat info {};
  std::size_t size = 0;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    for (ssize_t n; size < text.size() && (n = read(fd, &text[size], text.size() - size)) > 0;)
      size += static_cast<std::size_t>(n);
  }
  close(fd);
  text.resize(size);
  return text;
}
