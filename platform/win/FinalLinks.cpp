#include "platform/win/FinalLinks.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/win/StickyFolder.h"

namespace {

// As the kernel gives up on a path.
constexpr int kMaxLinks = 40;

// The folder part of path opened from base (absolute paths ignore it), and the last part as the
// name in it; an empty last part (a trailing '/') names the folder itself.
std::optional<FolderEntry> OpenFolderOf(int base, const std::string& path) {
  const std::size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  if (slash == 0) folder = "/";
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) name = ".";
  const int fd = openat(base, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  return FolderEntry{CUniqueFd(fd), std::move(name)};
}

}  // namespace

std::optional<FolderEntry> FollowFinalLinks(const std::string& path) {
  if (path.empty()) {
    errno = ENOENT;
    return std::nullopt;
  }
  std::optional<FolderEntry> entry = OpenFolderOf(AT_FDCWD, path);
  for (int links = 0; entry && links <= kMaxLinks; ++links) {
    struct stat node {};
    if (fstatat(entry->folder.Get(), entry->name.c_str(), &node, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(node.st_mode))
      return entry;
    struct stat folder {};
    if (fstat(entry->folder.Get(), &folder) != 0) return std::nullopt;
    if (IsProtectedInStickyFolder(folder, node)) {
      errno = EACCES;
      return std::nullopt;
    }
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t size =
        readlinkat(entry->folder.Get(), entry->name.c_str(), target.data(), target.size());
    if (size < 0) return entry;  // no longer a link: the node found is handled as it is
    if (static_cast<std::size_t>(size) >= target.size()) {
      errno = ENAMETOOLONG;
      return std::nullopt;
    }
    entry = OpenFolderOf(entry->folder.Get(), std::string(target.data(), size));
  }
  if (entry) errno = ELOOP;
  return std::nullopt;
}
