// The files an output or a save is being written to, beside their target, with their modes: what
// another user who may list the folder could open meanwhile. A named one is ".vesk" and six
// letters; an unnamed one, which no one can open by a name, is this process's and shows under the
// name /proc gives it ("#" and its inode number).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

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
  // An unnamed file's descriptor leads to "FOLDER/#INODE (deleted)".
  const std::string unnamed = std::filesystem::canonical(folder).string() + "/#";
  const std::string deleted = " (deleted)";
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    char target[4096];
    const ssize_t size = readlink(entry.path().c_str(), target, sizeof target - 1);
    if (size <= 0) continue;
    const std::string led(target, static_cast<std::size_t>(size));
    struct stat info {};
    if (led.starts_with(unnamed) && led.ends_with(deleted) &&
        stat(entry.path().c_str(), &info) == 0)
      files[led.substr(unnamed.size() - 1, led.size() - deleted.size() - unnamed.size() + 1)] =
          info.st_mode & 07777;
  }
  return files;
}
