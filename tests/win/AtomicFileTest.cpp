#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/AtomicFile.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(AtomicFile, PiecesReplaceTheFileWholeOrNotAtAll) {
  ScratchFolder scratch;
  const std::string path = scratch.File("out.txt");
  std::ofstream(path) << "an older and longer text that must not survive";
  const std::vector<std::string_view> pieces = {"one ", "", "two", std::string_view("\0three", 6)};
  ASSERT_TRUE(WriteFileAtomically(path, pieces));
  EXPECT_EQ(ReadFile(path), std::string("one two\0three", 13));

  EXPECT_FALSE(WriteFileAtomically(scratch.File("missing/out.txt"), pieces));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1)
      << "no temporary file";
}

TEST(AtomicFile, ReplacesTheTargetOnlyOnCommit) {
  ScratchFolder scratch;
  const std::string path = scratch.File("out.txt");
  std::ofstream(path) << "the user's file";
  {
    CAtomicFile file(path);
    EXPECT_TRUE(file.Append("begun"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 2);
  }
  EXPECT_EQ(ReadFile(path), "the user's file") << "dropped without a commit";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1)
      << "no temporary file";

  CAtomicFile file(path);
  EXPECT_TRUE(file.Append("first "));
  EXPECT_TRUE(file.Append("second"));
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(ReadFile(path), "first second");

  CAtomicFile nowhere(scratch.File("missing/out.txt"));
  EXPECT_FALSE(nowhere.Append("lost"));
  EXPECT_FALSE(nowhere.Commit());
}

// A file written over keeps what its user set on it; the rename makes a new file, so without this
// a private file would come back readable by everyone and owned by whoever wrote it.
TEST(AtomicFile, AReplacedFileKeepsItsModeAndOwner) {
  constexpr uid_t kNobody = 65534;
  const bool root = geteuid() == 0;
  const mode_t mask = umask(022);
  struct Case {
    const char* what;
    bool existing;
    mode_t mode;
    uid_t owner;  // 0: the test's own
    mode_t expectedMode;
  } const cases[] = {
      {"a new file", false, 0, 0, 0644},
      {"a private file", true, 0600, 0, 0600},
      {"a read-only file", true, 0444, 0, 0444},
      {"a set-group-id file", true, 02750, 0, 02750},
      {"another user's file", true, 0640, kNobody, 0640},
  };
  ScratchFolder scratch;
  const std::string path = scratch.File("out.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.owner != 0 && !root) continue;  // only root can give a file away
    std::filesystem::remove(path);
    if (c.existing) {
      scratch.Write("out.txt", "old");
      ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
      if (c.owner != 0) {
        ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
      }
    }
    ASSERT_TRUE(WriteFileAtomically(path, "new", 3));
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(after.st_mode & 07777, c.expectedMode);
    EXPECT_EQ(after.st_uid, c.owner != 0 ? c.owner : geteuid());
    EXPECT_EQ(after.st_gid, c.owner != 0 ? c.owner : getegid());
  }
  umask(mask);
  if (!root) GTEST_SKIP() << "NOT RUN: another user's file needs root to set up";
}

// The rename replaces a link itself; a file that is not a regular one lends nothing.
TEST(AtomicFile, ALinkIsReplacedAndItsTargetKept) {
  ScratchFolder scratch;
  scratch.Write("target.txt", "kept");
  ASSERT_EQ(chmod(scratch.File("target.txt").c_str(), 0600), 0);
  ASSERT_EQ(symlink(scratch.File("target.txt").c_str(), scratch.File("link.txt").c_str()), 0);
  ASSERT_TRUE(WriteFileAtomically(scratch.File("link.txt"), "new", 3));
  EXPECT_FALSE(std::filesystem::is_symlink(scratch.File("link.txt")));
  EXPECT_EQ(ReadFile(scratch.File("link.txt")), "new");
  EXPECT_EQ(ReadFile(scratch.File("target.txt")), "kept");
}

}  // namespace
