// Path objects: one per distinct text, owned by the host for its lifetime.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/hostapi/AcroSupport.h"

class PathTable {
 public:
  PathHandle FromText(std::string_view text);
  // Null for a handle the table never made.
  const std::string* Find(PathHandle path) const;

  // The host's one file system.
  static FileSystemHandle DefaultFileSystem() {
    return reinterpret_cast<FileSystemHandle>(std::uintptr_t{1});
  }

 private:
  std::vector<std::unique_ptr<std::string>> texts_;  // index = handle - 1; stable addresses
  std::unordered_map<std::string_view, std::size_t> indexes_;
};
