#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win/AtomicFile.h"
#include "platform/win/FileError.h"
#include "platform/win/WriteWait.h"
#include "tests/support/NodeTargets.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The names the folder holds, sorted (never opening them: a FIFO would wait for a writer).
std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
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
      {"a file others may only read", true, 0644, 0, 0644},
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

// A final link is followed once, as fopen follows it: what it leads to is the target, handled as
// any target is, and the link stays a link.
TEST(AtomicFile, AFinalLinkIsFollowedToWhatItNames) {
  enum class Leads { File, Chain, Nothing, Fifo, Folder, Loop };
  const struct {
    const char* what;
    Leads leads;
    bool written;
    int error;
  } cases[] = {
      {"a file", Leads::File, true, 0},
      {"a relative link to a link to the file", Leads::Chain, true, 0},
      {"nothing yet", Leads::Nothing, true, 0},
      {"a FIFO", Leads::Fifo, true, 0},
      {"a folder", Leads::Folder, false, EISDIR},
      {"itself", Leads::Loop, false, ELOOP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    const std::string link = scratch.File("link.txt");
    const std::string target = scratch.File("sub/target.txt");
    std::filesystem::create_directory(scratch.File("sub"));
    std::optional<FifoReader> fifo;
    switch (c.leads) {
      case Leads::File:
        scratch.Write("sub/target.txt", "old");
        ASSERT_EQ(chmod(target.c_str(), 0640), 0);
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
        break;
      case Leads::Chain:
        scratch.Write("sub/target.txt", "old");
        ASSERT_EQ(chmod(target.c_str(), 0640), 0);
        ASSERT_EQ(symlink("target.txt", scratch.File("sub/middle").c_str()), 0);
        ASSERT_EQ(symlink("sub/middle", link.c_str()), 0);
        break;
      case Leads::Nothing: ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0); break;
      case Leads::Fifo:
        fifo.emplace(target);
        ASSERT_TRUE(fifo->Reading());
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
        break;
      case Leads::Folder:
        std::filesystem::create_directory(target);
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
        break;
      case Leads::Loop: ASSERT_EQ(symlink(link.c_str(), link.c_str()), 0); break;
    }
    const std::vector<std::string> before = Names(scratch.path() / "sub");
    const bool written = WriteFileAtomically(link, "new", 3);
    EXPECT_EQ(written, c.written);
    if (!written) {
      EXPECT_EQ(errno, c.error);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays a link";
    if (fifo) {
      EXPECT_EQ(fifo->Finish(), "new");
      EXPECT_TRUE(std::filesystem::is_fifo(target));
    } else if (c.written) {
      EXPECT_EQ(ReadFile(target), "new");
      struct stat after {};
      ASSERT_EQ(stat(target.c_str(), &after), 0);
      if (c.leads != Leads::Nothing) {
        EXPECT_EQ(after.st_mode & 07777, 0640u);
      }
    }
    std::vector<std::string> expected = before;
    if (c.leads == Leads::Nothing) expected = {"target.txt"};
    EXPECT_EQ(Names(scratch.path() / "sub"), expected) << "no temporary file";
  }
}

// A file no one may write is refused, whoever the process is; nothing of it changes.
TEST(AtomicFile, AFileThatAllowsNoWritingIsRefusedAsReadOnly) {
  ScratchFolder scratch;
  const std::string path = scratch.File("out.txt");
  scratch.Write("out.txt", "the user's");
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  ASSERT_EQ(symlink(path.c_str(), scratch.File("link.txt").c_str()), 0);
  for (const std::string& name : {path, scratch.File("link.txt")}) {
    SCOPED_TRACE(name);
    errno = 0;
    EXPECT_FALSE(WriteFileAtomically(name, "new", 3));
    EXPECT_EQ(errno, kErrorReadOnly);
    EXPECT_EQ(FileErrorText(errno), "the file is read-only");
    EXPECT_EQ(ReadFile(path), "the user's");
    EXPECT_EQ(Names(scratch.path()), (std::vector<std::string>{"link.txt", "out.txt"}));
  }
}

// The write wait's budget and stop check for the life of the scope.
class WriteWaitScope {
 public:
  WriteWaitScope(std::chrono::milliseconds (*budget)(), bool (*stopped)())
      : budget_(std::exchange(gWriteWaitBudget, budget)),
        stopped_(std::exchange(gWriteWaitStopped, stopped)) {}
  ~WriteWaitScope() {
    gWriteWaitBudget = budget_;
    gWriteWaitStopped = stopped_;
  }
  WriteWaitScope(const WriteWaitScope&) = delete;
  WriteWaitScope& operator=(const WriteWaitScope&) = delete;

 private:
  std::chrono::milliseconds (*budget_)();
  bool (*stopped_)();
};

// A FIFO's reader that opened it and takes nothing holds a write no longer than the budget, and a
// stop ends the wait sooner; the pipe takes 64 KiB, so a megabyte must wait.
TEST(AtomicFile, AWriteIntoAFifoNoOneEmptiesEndsAtTheBudgetOrAtAStop) {
  const struct {
    const char* what;
    bool stopped;
    int error;
    const char* reason;
  } cases[] = {
      {"the budget passed", false, kErrorReaderStopped, "the reader stopped reading"},
      {"stopped", true, EINTR, "Interrupted system call"},
  };
  const std::string megabyte(1 << 20, 'x');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const WriteWaitScope wait([] { return std::chrono::milliseconds(50); },
                              c.stopped ? +[] { return true; } : nullptr);
    ScratchFolder scratch;
    const std::string path = scratch.File("fifo");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    errno = 0;
    EXPECT_FALSE(WriteFileAtomically(path, megabyte.data(), megabyte.size()));
    EXPECT_EQ(errno, c.error);
    EXPECT_EQ(FileErrorText(c.error), c.reason);
    EXPECT_TRUE(std::filesystem::is_fifo(path));
    close(reader);
  }
}

}  // namespace
