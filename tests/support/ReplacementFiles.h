// The files an output or a save is being written to, beside their target (".vesk" and six
// letters), with their modes: what another user who may list the folder could open meanwhile.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

inline std::map<std::string, mode_t> ReplacementFilesIn(const std::filesystem::path& folder) {
  std::map<std::string, mode_t> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    struct stat info {};
    if (name.starts_with(".vesk") && lstat(entry.path().c_str(), &info) == 0)
      files[name] = info.st_mode & 07777;
  }
  return files;
}
