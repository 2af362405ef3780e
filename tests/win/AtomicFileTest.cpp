#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win/AtomicFile.h"
#include "platform/win/FileError.h"
#include "platform/win/ReplacementFile.h"
#include "platform/win/StopRequest.h"
#include "platform/win/WriteWait.h"
#include "tests/support/CommandRun.h"
#include "tests/support/NodeTargets.h"
#include "tests/support/OtherUser.h"
#include "tests/support/ReplacementFiles.h"
#include "tests/support/ScratchFolder.h"

namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::Pair;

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
    EXPECT_EQ(ReplacementFilesIn(scratch.path()).size(), 1u);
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
      {"a set-group-id file", true, 02750, 0, 0750},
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

// Sets the hook for the life of the scope.
class FileMadeHook {
 public:
  explicit FileMadeHook(std::function<void()> hook) { gReplacementFileMade = std::move(hook); }
  ~FileMadeHook() { gReplacementFileMade = nullptr; }
  FileMadeHook(const FileMadeHook&) = delete;
  FileMadeHook& operator=(const FileMadeHook&) = delete;
};

// Another user who may list the folder could open the file being written and keep reading it: it
// is private from the moment it is made until its bytes are all there, whatever the target's mode
// and the umask; only then does it take the target's mode.
TEST(AtomicFile, TheFileBeingWrittenIsPrivateUntilItIsComplete) {
  const mode_t mask = umask(0);
  const struct {
    const char* what;
    bool existing;
    mode_t mode;
    mode_t expected;
  } cases[] = {
      {"over a private file", true, 0600, 0600},
      {"over a file everyone may read", true, 0644, 0644},
      {"over a private set-group-id file", true, 02700, 0700},
      {"a new file", false, 0, 0666},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    const std::string path = scratch.File("out.txt");
    if (c.existing) {
      scratch.Write("out.txt", "old");
      ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    }
    std::vector<std::map<std::string, mode_t>> seen;
    const FileMadeHook hook([&] { seen.push_back(ReplacementFilesIn(scratch.path())); });
    CAtomicFile file(path);
    ASSERT_TRUE(file.Append("new"));
    seen.push_back(ReplacementFilesIn(scratch.path()));
    ASSERT_TRUE(file.Commit());
    ASSERT_EQ(seen.size(), 2u) << "when made, and when written";
    for (const auto& files : seen) {
      EXPECT_THAT(files, ElementsAre(Pair(_, 0600)));
    }
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.expected);
    EXPECT_EQ(ReadFile(path), "new");
  }
  umask(mask);
}

// The target's folder and another are swapped (as by `mv`, in one step) once the target is found:
// the file is still made, written and renamed in the target's folder, wherever that now is, and
// removed from there when dropped; the other folder is never touched.
TEST(AtomicFile, AFolderSwappedOnceTheTargetIsFoundRedirectsNoStep) {
  for (const bool committed : {true, false}) {
    SCOPED_TRACE(committed ? "committed" : "dropped");
    ScratchFolder scratch;
    const std::filesystem::path mine = scratch.path() / "mine", other = scratch.path() / "other";
    for (const auto& dir : {mine, other}) {
      std::filesystem::create_directory(dir);
      std::ofstream(dir / "out.txt") << (dir == mine ? "mine" : "other");
    }
    ASSERT_EQ(symlink("mine/out.txt", scratch.File("link.txt").c_str()), 0);
    const FileMadeHook hook([&] {
      ASSERT_EQ(renameat2(AT_FDCWD, mine.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE), 0);
    });
    {
      CAtomicFile file(scratch.File("link.txt"));
      EXPECT_TRUE(file.Append("new"));
      if (committed) {
        EXPECT_TRUE(file.Commit());
      }
    }
    // The target's folder is now at the other's name.
    EXPECT_EQ(ReadFile((other / "out.txt").string()), committed ? "new" : "mine");
    EXPECT_EQ(ReadFile((mine / "out.txt").string()), "other");
    EXPECT_EQ(Names(other), std::vector<std::string>{"out.txt"}) << "no temporary file";
    EXPECT_EQ(Names(mine), std::vector<std::string>{"out.txt"});
  }
}

// A name of 255 bytes, the most a file system takes, is written new and over a file; the temporary
// file's name, where it has one from the start, is short whatever the target's.
TEST(AtomicFile, ANameOfTheLongestLengthIsWritten) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named from the start" : "unnamed");
    ScratchFolder scratch;
    const std::string name(255, 'n');
    const std::string path = scratch.File(name);
    gReplacementFilesNamed = named;
    for (const char* bytes : {"new", "again"}) {
      SCOPED_TRACE(bytes);
      std::string made;
      const FileMadeHook hook([&] {
        const auto files = ReplacementFilesIn(scratch.path());
        if (files.size() == 1) made = files.begin()->first;
      });
      EXPECT_TRUE(WriteFileAtomically(path, bytes, std::strlen(bytes))) << FileErrorText(errno);
      EXPECT_EQ(ReadFile(path), bytes);
      if (named) {
        EXPECT_EQ(made.size(), 11u) << made;
      }
      EXPECT_EQ(Names(scratch.path()), std::vector<std::string>{name});
    }
    gReplacementFilesNamed = false;
  }
}

// In a sticky folder everyone may write, as /tmp, the kernel's protections hold whatever the
// machine's setting: a link is followed only when it belongs to the writer or to the folder's
// owner, and a FIFO or file there that belongs to neither is not opened; each is refused as fopen
// is refused, "Permission denied", and nothing it leads to changes. Another user is played
// through setpriv.
TEST(AtomicFile, ASharedStickyFolderKeepsTheKernelsProtections) {
  SKIP_UNLESS_ANOTHER_USER();
  enum class Plant { Link, Fifo, File };
  const struct {
    const char* what;
    Plant plant;
    bool byNobody;        // else by the test's user
    bool folderOfNobody;  // else of the test's user
    bool written;
  } cases[] = {
      {"another user's link", Plant::Link, true, false, false},
      {"another user's FIFO", Plant::Fifo, true, false, false},
      {"another user's file", Plant::File, true, false, false},
      {"a link of the folder's owner", Plant::Link, true, true, true},
      {"the writer's own link", Plant::Link, false, false, true},
      {"a file of the folder's owner", Plant::File, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    ASSERT_EQ(chmod(scratch.path().c_str(), 0755), 0);
    const std::filesystem::path shared = scratch.path() / "shared";
    std::filesystem::create_directory(shared);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    if (c.folderOfNobody) {
      ASSERT_EQ(chown(shared.c_str(), 65534, 65534), 0);
    }
    scratch.Write("victim", "the writer's own");
    ASSERT_EQ(chmod(scratch.File("victim").c_str(), 0666), 0);
    const std::string planted = (shared / "out").string();
    std::string make;
    switch (c.plant) {
      case Plant::Link: make = "ln -s " + scratch.File("victim") + " " + planted; break;
      case Plant::Fifo: make = "mkfifo -m 666 " + planted; break;
      case Plant::File: make = "sh -c 'umask 0; echo planted > " + planted + "'"; break;
    }
    ASSERT_EQ(RunCommand(c.byNobody ? AsNobody(make) : make).status, 0);
    const int reader = c.plant == Plant::Fifo ? open(planted.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    errno = 0;
    const bool written = WriteFileAtomically(planted, "new", 3);
    EXPECT_EQ(written, c.written);
    if (!c.written) {
      EXPECT_EQ(FileErrorText(errno), "Permission denied");
    }
    const std::string expected = c.plant == Plant::Link && c.written ? "new" : "the writer's own";
    EXPECT_EQ(ReadFile(scratch.File("victim")), expected);
    if (reader >= 0) {
      char byte;
      EXPECT_EQ(read(reader, &byte, 1), 0) << "nothing went into the FIFO";
      close(reader);
    }
    if (c.plant == Plant::File) {
      EXPECT_EQ(ReadFile(planted), c.written ? "new" : "planted\n");
    }
    EXPECT_EQ(Names(shared), std::vector<std::string>{"out"}) << "no temporary file";
  }
}

// The write wait's budget and stop check for the life of the scope.
class WriteWaitScope {
 public:
  WriteWaitScope(std::chrono::milliseconds (*budget)(), bool (*stopped)())
      : budget_(std::exchange(gWriteWaitBudget, budget)),
        stopped_(std::exchange(gStopRequested, stopped)) {}
  ~WriteWaitScope() {
    gWriteWaitBudget = budget_;
    gStopRequested = stopped_;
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
