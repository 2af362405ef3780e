/*
 * Derives the per-user folder name from TMPDIR, or else /tmp, and the real user id, and creates
 * the folder if it is absent. It then uses lstat to check that the folder is a real folder, owned
 * by that user and not writable by group or others. Both public functions recompute the name and
 * repeat the check on every call.
 */
#include "platform/win/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

std::string FolderName() {
  const char* base = std::getenv("TMPDIR");
  // An unset or relative TMPDIR falls back to /tmp. Trailing slashes are removed, so "/tmp//"
  // becomes "/tmp" before "/vesk-<uid>" is added.
  std::string folder = (base != nullptr && *base == '/') ? base : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder + "/vesk-" + std::to_string(getuid());
}

// Another user who may put files into the folder could replace the reply file under its reader.
std::string Problem(const std::string& folder) {
  // The result is ignored, so an existing folder's EEXIST is harmless and the checks below judge
  // whatever is there. lstat sees a symbolic link as itself rather than following it.
  mkdir(folder.c_str(), 0700);
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0)
    return std::string("cannot be made: ") + std::strerror(errno);
  if (S_ISLNK(info.st_mode)) return "is a symbolic link, not a folder";
  if (!S_ISDIR(info.st_mode)) return "is not a folder";
  if (info.st_uid != getuid()) {
    return "belongs to user " + std::to_string(info.st_uid) + ", not to user " +
           std::to_string(getuid());
  }
  // 022 covers the group and other write bits; either one makes the folder unusable.
  if ((info.st_mode & 022) != 0) return "may be written by other users";
  return {};
}

}  // namespace

std::string TempFolderPath() {
  const std::string folder = FolderName();
  return Problem(folder).empty() ? folder + "/" : std::string();
}

std::string TempFolderProblem() {
  const std::string folder = FolderName();
  const std::string problem = Problem(folder);
  return problem.empty() ? problem : "the temporary folder " + folder + " " + problem;
}
