// Splitting a path into drive, folder, file name and extension. Both '/' and '\' separate; a Linux
// path has no drive, so its drive part is empty.
#pragma once

#include <string>
#include <string_view>

struct PathParts {
  std::string drive;      // "C:" or empty
  std::string folder;     // up to and including the last separator
  std::string name;       // the file name without its extension
  std::string extension;  // from the last '.' of the file name, the dot included
};

PathParts SplitPath(std::string_view path);

// True when the path's last part (after the last separator) is empty, "." or "..": it names a
// folder, or nothing, and no file.
bool NamesNoFile(std::string_view path);
