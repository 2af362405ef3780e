#include "platform/win/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

std::string TempFolderPath() {
  const char* base = std::getenv("TMPDIR");
  std::string folder = (base != nullptr && *base == '/') ? base : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  folder += "/vesk-" + std::to_string(getuid());
  mkdir(folder.c_str(), 0700);
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
      (info.st_mode & 077) != 0) {
    return {};
  }
  return folder + "/";
}
