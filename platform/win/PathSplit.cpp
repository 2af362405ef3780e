/*
 * Splits a path from its front: first an optional drive letter with its colon, then the folder up
 * to the last '/' or '\', then the extension from the last dot of what is left; the remainder is
 * the name. NamesNoFile rejoins the name and extension.
 */
#include "platform/win/PathSplit.h"

PathParts SplitPath(std::string_view path) {
  PathParts parts;
  const bool hasDrive = path.size() >= 2 && path[1] == ':' &&
                        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  if (hasDrive) {
    parts.drive = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  const std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) {
    parts.folder = std::string(path.substr(0, slash + 1));
    path.remove_prefix(slash + 1);
  }
  // The dot is searched for only after the folder is gone, so "a.b/c" has no extension, while
  // ".profile" gives an empty name.
  const std::size_t dot = path.rfind('.');
  if (dot != std::string_view::npos) {
    parts.extension = std::string(path.substr(dot));
    path = path.substr(0, dot);
  }
  parts.name = std::string(path);
  return parts;
}

bool NamesNoFile(std::string_view path) {
  const PathParts parts = SplitPath(path);
  const std::string last = parts.name + parts.extension;
  // "." splits into an empty name with extension ".", and ".." into name "." with extension ".";
  // each rejoins to itself.
  return last.empty() || last == "." || last == "..";
}
