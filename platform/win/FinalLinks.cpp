#include "platform/win/FinalLinks.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "platform/win/StickyFolder.h"

namespace {

// As the kernel gives up on a path.
constexpr int kMaxLinks = 40;

// The names of path, last first, for the walk to take from the back; a trailing '/' adds ".", so
// that the walk ends in the folder named.
void PushNames(std::string_view path, std::vector<std::string>& pending) {
  if (path.ends_with('/')) pending.emplace_back(".");
  while (!path.empty()) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
    if (!name.empty()) pending.emplace_back(name);
    path = path.substr(0, slash == std::string_view::npos ? 0 : slash);
  }
}

// Where a walk of path starts.
CUniqueFd OpenStart(std::string_view path) {
  return CUniqueFd(open(path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// What the link at name in folder holds, once the sticky-folder rule lets this process follow it;
// null with errno (EINVAL when it is no longer a link).
std::optional<std::string> ReadFollowedLink(int folder, const std::string& name) {
  struct stat link {};
  struct stat held {};
  if (fstatat(folder, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 || fstat(folder, &held) != 0)
    return std::nullopt;
  if (IsProtectedInStickyFolder(held, link)) {
    errno = EACCES;
    return std::nullopt;
  }
  std::vector<char> target(PATH_MAX + 1);
  const ssize_t size = readlinkat(folder, name.c_str(), target.data(), target.size());
  if (size < 0) return std::nullopt;
  if (static_cast<std::size_t>(size) >= target.size()) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  return std::string(target.data(), static_cast<std::size_t>(size));
}

bool IsLink(int folder, const std::string& name) {
  struct stat node {};
  return fstatat(folder, name.c_str(), &node, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(node.st_mode);
}

}  // namespace

std::optional<FolderEntry> FollowFinalLinks(const std::string& path) {
  if (path.empty()) {
    errno = ENOENT;
    return std::nullopt;
  }
  CUniqueFd folder = OpenStart(path);
  std::vector<std::string> pending;
  PushNames(path, pending);
  int links = 0;
  while (folder.Get() >= 0) {
    if (pending.empty()) return FolderEntry{std::move(folder), "."};
    std::string name = std::move(pending.back());
    pending.pop_back();
    const bool last = pending.empty();
    if (last && (name == "." || name == "..")) return FolderEntry{std::move(folder), name};
    if (name == ".") continue;
    if (name != ".." && IsLink(folder.Get(), name)) {
      const std::optional<std::string> target = ReadFollowedLink(folder.Get(), name);
      if (!target && last && errno == EINVAL) return FolderEntry{std::move(folder), name};
      if (!target) return std::nullopt;
      if (++links > kMaxLinks) {
        errno = ELOOP;
        return std::nullopt;
      }
      if (target->starts_with('/')) folder = OpenStart(*target);
      PushNames(*target, pending);
      continue;
    }
    // A name that is no link leads to itself; one that became a link since fails here (ENOTDIR).
    if (last) return FolderEntry{std::move(folder), std::move(name)};
    folder = CUniqueFd(
        openat(folder.Get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  }
  return std::nullopt;
}

std::optional<FolderEntry> FindFinalName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const bool bare = slash == std::string::npos;
  std::optional<FolderEntry> found = FollowFinalLinks(bare ? "./" : path.substr(0, slash + 1));
  const std::string name = bare ? path : path.substr(slash + 1);
  if (found && !name.empty()) found->name = name;
  return found;
}

int OpenFollowingLinks(const std::string& path, int flags) {
  const std::optional<FolderEntry> found = FollowFinalLinks(path);
  if (!found) return -1;
  return openat(found->folder.Get(), found->name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
}

bool MakeFolderAt(std::string path, mode_t mode) {
  while (path.size() > 1 && path.ends_with('/')) path.pop_back();
  const std::optional<FolderEntry> found = FindFinalName(path);
  return found && mkdirat(found->folder.Get(), found->name.c_str(), mode) == 0;
}
