// What a folder holds, to show that something wrote nothing or left no temporary file: each name
// with where it links to, or its file's size and a digest of its bytes (short enough to print).
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

inline std::map<std::string, std::string> FolderListing(const std::filesystem::path& folder) {
  std::map<std::string, std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string& shown = names[entry.path().filename().string()];
    if (entry.is_symlink()) {
      shown = "-> " + std::filesystem::read_symlink(entry).string();
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    shown = std::to_string(bytes.size()) + " bytes, digest " +
            std::to_string(std::hash<std::string>{}(bytes));
  }
  return names;
}
