// A path is walked one name at a time, and every link on it, a folder's as much as the last
// name's, is followed only as the kernel's protection in sticky world-writable folders has it,
// whatever the machine's setting: another user's link there is refused ("Permission denied") by
// every reader and writer of the platform, and the test's own links are followed as before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/win/AtomicFile.h"
#include "platform/win/DdeSocket.h"
#include "platform/win/FileError.h"
#include "platform/win/FinalLinks.h"
#include "platform/win/FontDescriptionCache.h"
#include "platform/win/Registry.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ForeignLinks.h"
#include "tests/support/OtherUser.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// The file or folder a walk found, as the file system knows it; nothing when the walk failed.
std::optional<ino_t> Found(const std::string& path, int* error) {
  errno = 0;
  const std::optional<FolderEntry> found = FollowFinalLinks(path);
  *error = errno;
  struct stat info {};
  if (!found || fstatat(found->folder.Get(), found->name.c_str(), &info, 0) != 0)
    return std::nullopt;
  return info.st_ino;
}

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(FinalLinks, EveryLinkOnThePathKeepsTheStickyFolderRule) {
  SKIP_UNLESS_ANOTHER_USER();
  ScratchFolder folder;
  ASSERT_TRUE(PlantForeignLinks(folder));
  // A folder everyone may write that is not sticky, and a sticky one of the other user's.
  for (const char* name : {"open", "theirs"}) fs::create_directory(folder.path() / name);
  ASSERT_EQ(chmod(folder.File("open").c_str(), 0777), 0);
  ASSERT_EQ(chown(folder.File("theirs").c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(folder.File("theirs").c_str(), 01777), 0);
  for (const char* place : {"open", "theirs"}) {
    ASSERT_EQ(RunCommand(AsNobody("ln -s " + folder.File("private") + " " +
                                  folder.File(std::string(place) + "/dl")))
                  .status,
              0);
  }
  // The test's own links, outside the sticky folder, that lead through the other user's.
  ASSERT_EQ(symlink(folder.File("shared/dl").c_str(), folder.File("hop").c_str()), 0);
  ASSERT_EQ(symlink("shared/dl/doc.pdf", folder.File("via").c_str()), 0);
  // A chain of the test's own links: link1 leads to the document, linkN to linkN-1.
  ASSERT_EQ(symlink(folder.File("private/doc.pdf").c_str(), folder.File("link1").c_str()), 0);
  for (int n = 2; n <= 41; ++n) {
    const std::string to = "link" + std::to_string(n - 1);
    ASSERT_EQ(symlink(to.c_str(), folder.File("link" + std::to_string(n)).c_str()), 0);
  }
  const ino_t document = InodeOf(folder.File("private/doc.pdf"));
  const struct {
    const char* what;
    std::string path;
    int error;  // 0 when the walk leads to the document
  } cases[] = {
      {"another user's final link", folder.File("shared/doc.pdf"), EACCES},
      {"another user's link to a folder on the way", folder.File("shared/dl/doc.pdf"), EACCES},
      {"'..' after another user's link", folder.File("shared/dl/../private/doc.pdf"), EACCES},
      {"a relative path through it", "shared/dl/doc.pdf", EACCES},
      {"the test's own link to a folder that leads through it", folder.File("hop/doc.pdf"), EACCES},
      {"the test's own final link whose target goes through it", folder.File("via"), EACCES},
      {"the test's own link to a folder in the sticky folder", folder.File("shared/mine/doc.pdf"),
       0},
      {"another user's link in a folder that is not sticky", folder.File("open/dl/doc.pdf"), 0},
      {"the folder owner's link in a sticky folder", folder.File("theirs/dl/doc.pdf"), 0},
      {"40 links", folder.File("link40"), 0},
      {"41 links", folder.File("link41"), ELOOP},
  };
  const fs::path start = fs::current_path();
  fs::current_path(folder.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int error = 0;
    const std::optional<ino_t> found = Found(c.path, &error);
    if (c.error == 0) {
      EXPECT_EQ(found, document);
    } else {
      EXPECT_EQ(found, std::nullopt);
      EXPECT_EQ(error, c.error) << FileErrorText(error);
      errno = 0;
      EXPECT_LT(OpenFollowingLinks(c.path, O_RDONLY), 0);
      EXPECT_EQ(errno, c.error);
    }
  }
  fs::current_path(start);
}

// Each writer of the platform, into a folder reached through another user's link in a sticky
// folder, writes nothing there (not even a folder) and says why; through the test's own link it
// writes as before. Each answers why it failed, or "" when it wrote (the socket is gone again once
// its server is).
TEST(FinalLinks, EveryWriterRefusesAnotherUsersFolderLinkOnItsPath) {
  SKIP_UNLESS_ANOTHER_USER();
  const struct {
    const char* what;
    std::function<std::string(const std::string& into)> write;
  } writers[] = {
      {"a file written whole",
       [](const std::string& into) {
         return WriteFileAtomically(into + "/out", "new", 3) ? "" : FileErrorText(errno);
       }},
      {"the registry, its folder made",
       [](const std::string& into) {
         const EnvScope registry("VESK_REGISTRY", into + "/settings/registry");
         const bool written =
             WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\Test", "A", RegistryDword(1));
         const std::string failure = TakeRegistryWriteFailure();
         return written ? "" : failure;
       }},
      {"the font cache, its folder made",
       [](const std::string& into) {
         return SaveFontListing(into + "/vesk/font-listing", FontListing{"here", {}, {}})
                    ? ""
                    : FileErrorText(errno);
       }},
      {"the DDE socket",
       [](const std::string& into) {
         CDdeSocketServer server;
         return server.Listen(into + "/s");
       }},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.what);
    ScratchFolder folder;
    ASSERT_TRUE(PlantForeignLinks(folder));
    const auto before = PrivateListing(folder);
    EXPECT_EQ(w.write(folder.File("shared/dl")), "Permission denied");
    EXPECT_EQ(PrivateListing(folder), before);
    EXPECT_EQ(w.write(folder.File("shared/mine")), "");
  }
}

// What the platform reads back through another user's folder link is not read.
TEST(FinalLinks, ReadersDoNotFollowAnotherUsersFolderLink) {
  SKIP_UNLESS_ANOTHER_USER();
  ScratchFolder folder;
  ASSERT_TRUE(PlantForeignLinks(folder));
  {
    const EnvScope registry("VESK_REGISTRY", folder.File("private/registry"));
    ASSERT_TRUE(
        WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\Test", "A", RegistryDword(7)));
  }
  ASSERT_TRUE(SaveFontListing(folder.File("private/font-listing"), FontListing{"here", {}, {}}));
  for (const char* place : {"shared/mine", "shared/dl"}) {
    SCOPED_TRACE(place);
    const bool followed = std::string(place) == "shared/mine";
    const EnvScope registry("VESK_REGISTRY", folder.File(std::string(place) + "/registry"));
    EXPECT_EQ(ReadRegistryValue(RegistryRoot::CurrentUser, "Software\\Test", "A").has_value(),
              followed);
    EXPECT_EQ(LoadFontListing(folder.File(std::string(place) + "/font-listing")).has_value(),
              followed);
  }
}

}  // namespace
