#include "platform/win/ReplacementFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/AtomicFile.h"
#include "tests/support/CommandRun.h"
#include "tests/support/FolderListing.h"
#include "tests/support/OtherUser.h"
#include "tests/support/ReplacementFiles.h"
#include "tests/support/ScratchFolder.h"

namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::Pair;

// The file's ACL as getfacl lists it, without the header that names the file.
std::string AccessListOf(const std::string& path) {
  return RunCommand("getfacl --omit-header --absolute-names '" + path + "'").output;
}

bool SetAccessList(const std::string& options, const std::string& path) {
  return RunCommand("setfacl " + options + " '" + path + "'").status == 0;
}

// What the other user (uid 65534) reads of the file, or "" when refused.
std::string ReadAsNobody(const std::string& path) {
  const CommandRun run = RunCommand(AsNobody("cat '" + path + "'") + " 2>/dev/null");
  return run.status == 0 ? run.output : "";
}

// A replacement grants no one more than the file it replaces: an ACL that takes from someone what
// the mode gives stays, and one the folder gives new files by default is not taken. A new file
// still takes the folder's default, as any new file there does.
TEST(ReplacementFile, TheNewFileTakesTheReplacedFilesAccessListAndNoOther) {
  const struct {
    const char* what;
    mode_t mode;
    const char* fileList;    // setfacl options on the old file, or null for a new file
    const char* folderList;  // setfacl options on the folder, or null
    bool nobodysGroup;       // the file's group is the other user's
    bool nobodyReads;
  } cases[] = {
      {"a file everyone reads but one user", 0644, "-m u:nobody:---", nullptr, false, false},
      {"a group file that shuts out its group", 0660, "-m u:daemon:rw-,g::---", nullptr, true,
       false},
      {"a file that grants one user more than its mode", 0600, "-m u:nobody:r--", nullptr, false,
       true},
      {"a file without an ACL under a default ACL", 0640, "-b", "-d -m u:nobody:r--", false, false},
      {"a new file under a default ACL", 0640, nullptr, "-d -m u:nobody:r--", false, true},
  };
  const mode_t mask = umask(027);
  const bool otherUser = CanPlayNobody();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    ASSERT_EQ(chmod(scratch.path().c_str(), 0755), 0);
    const std::string path = scratch.File("out.txt");
    if (c.folderList != nullptr && !SetAccessList(c.folderList, scratch.path())) {
      umask(mask);
      GTEST_SKIP() << "\n*** NOT RUN: setfacl cannot set an ACL under " << scratch.path()
                   << " (no setfacl, or a file system without ACLs) ***";
    }
    std::string expected;
    if (c.fileList != nullptr) {
      scratch.Write("out.txt", "old");
      ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
      if (c.nobodysGroup && otherUser) {
        ASSERT_EQ(chown(path.c_str(), -1, 65534), 0);
      }
      if (!SetAccessList(c.fileList, path)) {
        umask(mask);
        GTEST_SKIP() << "\n*** NOT RUN: setfacl cannot set an ACL under " << scratch.path()
                     << " (no setfacl, or a file system without ACLs) ***";
      }
      expected = AccessListOf(path);
    }
    ASSERT_TRUE(WriteFileAtomically(path, "new", 3));
    ASSERT_EQ(scratch.Read("out.txt"), "new");
    if (c.fileList != nullptr) {
      EXPECT_EQ(AccessListOf(path), expected);
    } else {
      EXPECT_NE(AccessListOf(path).find("user:nobody:r--"), std::string::npos)
          << AccessListOf(path);
    }
    if (otherUser) {
      EXPECT_EQ(ReadAsNobody(path), c.nobodyReads ? "new" : "");
    }
  }
  umask(mask);
  if (!otherUser) {
    GTEST_SKIP() << "\n*** PARTLY RUN: the ACLs were compared, but what another user reads "
                    "needs root and setpriv ***";
  }
}

// Where the file is named while it is written, another user who may list the folder tries to read
// it at each step before the rename: as it is made, once written, and once given the target's
// owner. A folder's default ACL that grants that user reading gives nothing through the mode 0600,
// and the target's mode, which its ACL narrows for that user, waits for the ACL.
TEST(ReplacementFile, NoOneReadsTheNamedFileBeforeItsRename) {
  if (!CanPlayNobody()) {
    GTEST_SKIP() << "\n*** NOT RUN: trying to read as another user needs root and setpriv ***";
  }
  const struct {
    const char* what;
    mode_t mode;
    const char* fileList;
    const char* folderList;
  } cases[] = {
      {"a file everyone reads but one user", 0644, "-m u:nobody:---", nullptr},
      {"a file under a default ACL granting one user", 0640, "-b", "-d -m u:nobody:r--"},
      {"a file denying one user under a default ACL granting them", 0644, "-m u:nobody:---",
       "-d -m u:nobody:r--"},
  };
  gReplacementFilesNamed = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    ASSERT_EQ(chmod(scratch.path().c_str(), 0755), 0);
    const std::string path = scratch.File("out.txt");
    scratch.Write("out.txt", "old");
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    if ((c.folderList != nullptr && !SetAccessList(c.folderList, scratch.path())) ||
        !SetAccessList(c.fileList, path)) {
      gReplacementFilesNamed = false;
      GTEST_SKIP() << "\n*** NOT RUN: setfacl cannot set an ACL under " << scratch.path()
                   << " (no setfacl, or a file system without ACLs) ***";
    }
    std::vector<std::string> read;
    const auto tryReading = [&] {
      for (const auto& [name, mode] : ReplacementFilesIn(scratch.path()))
        read.push_back(ReadAsNobody(scratch.File(name)));
    };
    gReplacementFileMade = tryReading;
    CAtomicFile file(path);
    gReplacementFileMade = nullptr;
    ASSERT_TRUE(file.Append("new"));
    tryReading();
    file.KeepReplacedAttributes();
    tryReading();
    EXPECT_EQ(read, std::vector<std::string>(3, "")) << "as made, written, owned";
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadAsNobody(path), "");
  }
  gReplacementFilesNamed = false;
}

// Set-id bits would lend the owner's or group's rights to whatever the new bytes are: they are
// dropped; the other bits stay, the sticky bit too, which a file's mode keeps for nothing.
TEST(ReplacementFile, TheNewFileDropsTheSetIdBits) {
  const struct {
    mode_t old;
    mode_t expected;
  } cases[] = {
      {04755, 0755}, {02750, 0750}, {06711, 0711}, {02700, 0700}, {01644, 01644}, {0640, 0640},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.old));
    ScratchFolder scratch;
    const std::string path = scratch.File("out.txt");
    scratch.Write("out.txt", "old");
    ASSERT_EQ(chmod(path.c_str(), c.old), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new", 3));
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.expected);
  }
}

// A process holding a replacement file half written ends by signal: nothing is left of the file,
// unnamed or (as where the file system has no unnamed files) named, and the signal still ends the
// process as it would have.
TEST(ReplacementFile, NoFileOutlivesAProcessEndedWhileWritingIt) {
  const struct {
    const char* what;
    bool named;
    int signal;
  } cases[] = {
      {"unnamed, SIGKILL", false, SIGKILL},
      {"unnamed, SIGTERM", false, SIGTERM},
      {"named, SIGTERM", true, SIGTERM},
      {"named, SIGINT", true, SIGINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    const std::string path = scratch.File("out.txt");
    scratch.Write("out.txt", "old");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(c.signal, SIG_DFL);  // as a shell runs a program in the foreground
      gReplacementFilesNamed = c.named;
      CAtomicFile file(path);
      if (!file.Append(std::string(1 << 20, 'x'))) _exit(1);
      if (write(ready[1], "r", 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child wrote half its file";
    close(ready[0]);
    kill(child, c.signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    EXPECT_THAT(FolderListing(scratch.path()), ElementsAre(Pair("out.txt", _)));
    EXPECT_EQ(scratch.Read("out.txt"), "old");
  }
}

}  // namespace
