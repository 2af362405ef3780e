#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/host/DocumentFile.h"
#include "platform/host/StopFlag.h"
#include "platform/hostapi/AcroView.h"
#include "platform/win/Clock.h"
#include "platform/win/ReplacementFile.h"
#include "tests/support/FolderListing.h"
#include "tests/support/ReplacementFiles.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::Pair;

constexpr const char* kCosPdf = VESK_TEST_PDF_DIR "/cos.pdf";
constexpr const char* kOtherPdf = VESK_TEST_PDF_DIR "/hello.pdf";

class SaveTest : public ::testing::Test {
 protected:
  TestHost test;
  ScratchFolder folder;

  std::string Copy(const char* name) {
    const std::string path = folder.File(name);
    std::filesystem::copy_file(kCosPdf, path);
    return path;
  }
};

std::string Contents(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

bool PassesCheck(const std::string& path) {
  return std::system(("qpdf --check " + path + " >/dev/null").c_str()) == 0;
}

struct Notified {
  std::vector<DocHandle> docs;
  ErrorCode raise = 0;
};

// Marks the first page as the zone store does: an edit made here must land in the written file.
void OnWillSave(DocHandle doc, void* clientData) {
  auto* notified = static_cast<Notified*>(clientData);
  notified->docs.push_back(doc);
  if (notified->raise != 0) HostRaise(notified->raise);
  PageHandle page = CallHost<pdmodel::AcquirePage>(doc, 0);
  const CosValue dict = CallHost<pdmodel::PageDictionary>(page);
  const CosDocHandle cos = CallHost<pdmodel::CosDocument>(doc);
  CallHost<cosobj::DictPut>(dict, AtomOf("SavedBy"),
                            CallHost<cosobj::NewName>(cos, false, AtomOf("Handler")));
  CallHost<pdmodel::ReleasePage>(page);
}

TEST_F(SaveTest, EditsAndTheHandlersEditsLandInTheWrittenFile) {
  Notified notified;
  CallHost<acroview::RegisterNotification>(kNotifyDocumentWillSave, gPlugInId,
                                           reinterpret_cast<HostProc>(&OnWillSave), &notified);
  const std::string target = folder.File("saved.pdf");
  {
    TestDocument pdf(kCosPdf);
    const CosValue page = pdf.PageDict(0);
    CallHost<cosobj::DictPut>(page, AtomOf("Edited"),
                              CallHost<cosobj::NewString>(pdf.cos(), false, "z\0z", 3));
    CallHost<cosobj::DictRemove>(page, AtomOf("VeskTest"));
    CallHost<pdmodel::SetDocumentFlags>(pdf.doc(), kDocModified);
    HostDocument& doc = test.host().Documents().Find(pdf.doc());
    doc.SaveAs(target);
    EXPECT_EQ(notified.docs, std::vector<DocHandle>{pdf.doc()});
    EXPECT_EQ(doc.Flags() & kDocModified, 0);
  }
  EXPECT_TRUE(PassesCheck(target));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
      << "no temporary file is left";

  TestDocument reopened(target);
  const CosValue page = reopened.PageDict(0);
  std::int32_t length = 0;
  const char* bytes =
      CallHost<cosobj::StringValue>(CallHost<cosobj::DictGet>(page, AtomOf("Edited")), &length);
  EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(length)), std::string("z\0z", 3));
  EXPECT_FALSE(CallHost<cosobj::DictKnown>(page, AtomOf("VeskTest")));
  EXPECT_EQ(CallHost<cosobj::NameValue>(CallHost<cosobj::DictGet>(page, AtomOf("SavedBy"))),
            AtomOf("Handler"));
}

TEST_F(SaveTest, ADocumentSavesOverItsOwnFileAgainAndAgain) {
  const std::string path = Copy("own.pdf");
  TestDocument pdf(path);
  HostDocument& doc = test.host().Documents().Find(pdf.doc());
  for (int round = 1; round <= 2; ++round) {
    CallHost<cosobj::DictPut>(pdf.PageDict(1), AtomOf("Round"),
                              CallHost<cosobj::NewInteger>(pdf.cos(), false, round));
    doc.Save();
    EXPECT_TRUE(PassesCheck(path)) << round;
  }
  EXPECT_EQ(CallHost<cosobj::Type>(CallHost<cosobj::DictGet>(pdf.PageDict(0), AtomOf("VeskTest"))),
            kCosDict)
      << "objects still read from the replaced file";
  test.host().Documents().Close(test.host().Documents().Open(path));
  EXPECT_NE(Contents(path).find("/Round 2"), std::string::npos);
}

TEST_F(SaveTest, AFailedSaveLeavesTheTargetAsItWas) {
  const std::string path = Copy("kept.pdf");
  const std::string before = Contents(path);
  Notified notified;
  notified.raise = 0x20010011;
  CallHost<acroview::RegisterNotification>(kNotifyDocumentWillSave, gPlugInId,
                                           reinterpret_cast<HostProc>(&OnWillSave), &notified);
  TestDocument pdf(path);
  HostDocument& doc = test.host().Documents().Find(pdf.doc());
  EXPECT_EQ(RunGuarded([&] { doc.SaveAs(path); }), 0x20010011)
      << "a raising handler stops the save";
  notified.raise = 0;
  EXPECT_EQ(RunGuarded([&] { doc.SaveAs(folder.File("missing/out.pdf")); }), kErrDocWrite);
  EXPECT_EQ(Contents(path), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(SaveTest, AnEncryptedDocumentStaysEncrypted) {
  const std::string source = folder.File("protected.pdf");
  const std::string command = "qpdf --encrypt \"\" owner 128 --use-aes=y --extract=n -- " +
                              std::string(kCosPdf) + " " + source;
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string target = folder.File("resaved.pdf");
  {
    TestDocument pdf(source);
    CallHost<cosobj::DictPut>(pdf.PageDict(0), AtomOf("Edited"),
                              CallHost<cosobj::NewInteger>(pdf.cos(), false, 5));
    test.host().Documents().Find(pdf.doc()).SaveAs(target);
  }
  EXPECT_TRUE(PassesCheck(target));
  TestDocument reopened(target);
  EXPECT_EQ(CallHost<pdmodel::Permissions>(reopened.doc()) & kPermCopy, 0);
  EXPECT_EQ(CallHost<cosobj::IntegerValue>(
                CallHost<cosobj::DictGet>(reopened.PageDict(0), AtomOf("Edited"))),
            5);
}

// What happens to the document's file between its open and its save, as anyone who may write the
// folder could do it.
enum class Change { None, NameMadeALink, LinkRetargeted, FileReplaced, FileRemoved };

// The save goes to the file the document was opened from, and only while its name still leads
// there: otherwise it is refused before anything is written, and no file anywhere changes.
TEST_F(SaveTest, ASaveGoesOnlyToTheFileOpenedWhileItsNameStillLeadsThere) {
  const struct {
    const char* what;
    bool throughLink;  // opened as link.pdf, a link to doc.pdf
    bool otherName;    // the first save names the file another way
    Change change;
    ErrorCode raised;
  } cases[] = {
      {"an unchanged file", false, false, Change::None, 0},
      {"an unchanged link", true, false, Change::None, 0},
      {"the file named another way", false, true, Change::None, 0},
      {"the name replaced by a link to another file", false, false, Change::NameMadeALink,
       kErrDocChanged},
      {"the link opened through now names another file", true, false, Change::LinkRetargeted,
       kErrDocChanged},
      {"another file renamed over the file", false, false, Change::FileReplaced, kErrDocChanged},
      {"the file removed", false, false, Change::FileRemoved, kErrDocChanged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path dir = folder.path() / "case";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    const std::string doc = (dir / "doc.pdf").string(), link = (dir / "link.pdf").string();
    const std::string victim = (dir / "victim.pdf").string(), moved = (dir / "moved.pdf").string();
    std::filesystem::copy_file(kCosPdf, doc);
    std::ofstream(victim) << "a file the document was never opened from";
    ASSERT_EQ(symlink(doc.c_str(), link.c_str()), 0);

    TestDocument pdf(c.throughLink ? link : doc);
    HostDocument& opened = test.host().Documents().Find(pdf.doc());
    switch (c.change) {
      case Change::None: break;
      case Change::NameMadeALink:
        std::filesystem::rename(doc, moved);
        ASSERT_EQ(symlink(victim.c_str(), doc.c_str()), 0);
        break;
      case Change::LinkRetargeted:
        std::filesystem::remove(link);
        ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
        break;
      case Change::FileReplaced:
        std::ofstream(moved) << "a new file under the old name";
        std::filesystem::rename(moved, doc);
        break;
      case Change::FileRemoved: std::filesystem::remove(doc); break;
    }
    std::map<std::string, std::string> before = FolderListing(dir);

    // Each save is a new file in the old one's place: the second must find the first's.
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      CallHost<cosobj::DictPut>(pdf.PageDict(1), AtomOf("Round"),
                                CallHost<cosobj::NewInteger>(pdf.cos(), false, round));
      const auto raised = RunGuarded([&] {
        if (round == 1 && c.otherName) opened.SaveAs((dir / "." / "doc.pdf").string());
        else opened.Save();
      });
      EXPECT_EQ(raised.value_or(0), c.raised);
      if (c.raised == 0) {
        EXPECT_NE(Contents(doc).find("/Round " + std::to_string(round)), std::string::npos);
      }
    }
    std::map<std::string, std::string> after = FolderListing(dir);
    if (c.raised != 0) {
      EXPECT_EQ(after, before) << "nothing written anywhere";
    } else {
      EXPECT_TRUE(PassesCheck(doc));
      EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays a link";
      after.erase("doc.pdf");
      before.erase("doc.pdf");
      EXPECT_EQ(after, before) << "no other file written, no temporary file left";
    }
  }
}

// Another program writes the document's file after the open, in place or not: the save must not
// write the old reading's objects over what it wrote.
TEST_F(SaveTest, ASaveIsRefusedWhenAnotherWriterChangedTheFile) {
  const struct {
    const char* what;
    void (*change)(const std::string& path);
  } cases[] = {
      {"rewritten in place with another document",
       [](const std::string& path) {
         std::ofstream(path, std::ios::binary | std::ios::trunc) << Contents(kOtherPdf);
       }},
      {"truncated", [](const std::string& path) { ASSERT_EQ(truncate(path.c_str(), 100), 0); }},
      {"rewritten in place to the same size, with a later modification time",
       [](const std::string& path) {
         struct stat before {};
         ASSERT_EQ(stat(path.c_str(), &before), 0);
         std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
         file.seekp(0);
         file << "%PDF-9.9";
         file.close();
         const timespec times[] = {before.st_atim, {before.st_mtim.tv_sec + 1, 0}};
         ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
       }},
      {"replaced by a new file",
       [](const std::string& path) {
         std::ofstream(path + ".new") << Contents(kOtherPdf);
         std::filesystem::rename(path + ".new", path);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path dir = folder.path() / "case";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    const std::string path = (dir / "doc.pdf").string();
    std::filesystem::copy_file(kCosPdf, path);
    TestDocument pdf(path);
    CallHost<cosobj::DictPut>(pdf.PageDict(1), AtomOf("Edited"),
                              CallHost<cosobj::NewInteger>(pdf.cos(), false, 1));
    c.change(path);
    const std::map<std::string, std::string> before = FolderListing(dir);

    HostDocument& doc = test.host().Documents().Find(pdf.doc());
    EXPECT_EQ(RunGuarded([&] { doc.Save(); }), kErrDocChanged);
    EXPECT_EQ(FolderListing(dir), before) << "the file as the other writer left it";
  }
}

// In a child process: opens and edits the document, says so on ready and saves when go closes.
// Exits 0 for a save, 1 for a save refused as the file changed.
int SaveAtTheSignal(Host& host, const std::string& path, int mark, int ready, int go) {
  try {
    TestDocument pdf(path);
    CallHost<cosobj::DictPut>(pdf.PageDict(1), AtomOf("Saver"),
                              CallHost<cosobj::NewInteger>(pdf.cos(), false, mark));
    char byte = 0;
    if (write(ready, &byte, 1) != 1 || read(go, &byte, 1) != 0) return 3;
    const auto raised = RunGuarded([&] { host.Documents().Find(pdf.doc()).Save(); });
    return !raised ? 0 : *raised == kErrDocChanged ? 1 : 2;
  } catch (...) {
    return 4;
  }
}

// Two processes that opened one file save it at the same moment, round after round: one save is
// acknowledged and the other finds the file changed, never both, and the file holds the winner's
// edit.
TEST_F(SaveTest, TwoProcessesSavingOneFileAtOnceTakeTurns) {
  const std::string path = folder.File("shared.pdf");
  for (int round = 1; round <= 20; ++round) {
    SCOPED_TRACE(round);
    std::filesystem::remove(path);
    std::filesystem::copy_file(kCosPdf, path);
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t savers[2] = {};
    for (int saver = 0; saver < 2; ++saver) {
      savers[saver] = fork();
      ASSERT_GE(savers[saver], 0);
      if (savers[saver] != 0) continue;
      close(go[1]);
      _exit(SaveAtTheSignal(test.host(), path, saver + 1, ready[1], go[0]));
    }
    char bytes[2] = {};
    for (ssize_t got = 0, n = 0; got < 2; got += n) {
      n = read(ready[0], bytes, sizeof bytes - static_cast<std::size_t>(got));
      if (n <= 0) break;
    }
    close(go[1]);
    int outcome[2] = {};
    for (int saver = 0; saver < 2; ++saver) {
      int status = 0;
      ASSERT_EQ(waitpid(savers[saver], &status, 0), savers[saver]);
      ASSERT_TRUE(WIFEXITED(status));
      outcome[saver] = WEXITSTATUS(status);
    }
    for (int fd : {ready[0], ready[1], go[0]}) close(fd);
    ASSERT_TRUE((outcome[0] == 0 && outcome[1] == 1) || (outcome[0] == 1 && outcome[1] == 0))
        << "outcomes " << outcome[0] << " and " << outcome[1];
    const int winner = outcome[0] == 0 ? 1 : 2;
    EXPECT_NE(Contents(path).find("/Saver " + std::to_string(winner)), std::string::npos);
    EXPECT_EQ(Contents(path).find("/Saver " + std::to_string(3 - winner)), std::string::npos);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  }
  EXPECT_TRUE(PassesCheck(path));
}

// The document's folder and another are swapped (as by `mv`, in one step). Before the save, the
// save is refused; once the new file is written, it still goes to the document's folder, wherever
// that now is, or, when the save fails, is removed from there. No file of the other folder is
// written either way, and swapped back, the document saves again.
TEST_F(SaveTest, AFolderSwappedAroundASaveTakesNothingFromIt) {
  const std::filesystem::path mine = folder.path() / "mine", other = folder.path() / "other";
  const auto swap = [&] {
    ASSERT_EQ(renameat2(AT_FDCWD, mine.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE), 0);
  };
  const struct {
    const char* what;
    bool beforeTheSave;  // else just before the rename
    ErrorCode failure;   // raised just before the rename
    ErrorCode raised;
  } cases[] = {
      {"before the save", true, 0, kErrDocChanged},
      {"before the rename", false, 0, 0},
      {"before a failing rename", false, kErrDocWrite, kErrDocWrite},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& dir : {mine, other}) {
      std::filesystem::remove_all(dir);
      std::filesystem::create_directory(dir);
      std::filesystem::copy_file(dir == mine ? kCosPdf : kOtherPdf, dir / "doc.pdf");
    }
    TestDocument pdf((mine / "doc.pdf").string());
    CallHost<cosobj::DictPut>(pdf.PageDict(1), AtomOf("Edited"),
                              CallHost<cosobj::NewInteger>(pdf.cos(), false, 1));
    const std::map<std::string, std::string> mineBefore = FolderListing(mine);
    const std::map<std::string, std::string> otherBefore = FolderListing(other);

    HostDocument& doc = test.host().Documents().Find(pdf.doc());
    if (c.beforeTheSave) {
      swap();
    } else {
      gBeforeDocumentRename = [&] {
        swap();
        if (c.failure != 0) HostRaise(c.failure);
      };
    }
    EXPECT_EQ(RunGuarded([&] { doc.Save(); }).value_or(0), c.raised);
    gBeforeDocumentRename = nullptr;
    // The document's folder is now at the other's path.
    EXPECT_EQ(FolderListing(mine), otherBefore) << "the other folder";
    if (c.raised == 0) {
      EXPECT_NE(Contents((other / "doc.pdf").string()).find("/Edited 1"), std::string::npos);
      EXPECT_EQ(FolderListing(other).size(), 1u) << "no temporary file left";
    } else {
      EXPECT_EQ(FolderListing(other), mineBefore) << "the document's folder";
    }

    swap();
    CallHost<cosobj::DictPut>(pdf.PageDict(1), AtomOf("Edited"),
                              CallHost<cosobj::NewInteger>(pdf.cos(), false, 2));
    EXPECT_EQ(RunGuarded([&] { doc.Save(); }).value_or(0), 0);
    EXPECT_NE(Contents((mine / "doc.pdf").string()).find("/Edited 2"), std::string::npos);
    EXPECT_EQ(FolderListing(other), otherBefore);
  }
}

// Another user who may list the folder must not read the new file while it is written: it is
// private until complete, and only then takes the document's mode. Its name is short, so a
// document's name of 255 bytes, the most a file system takes, saves as any other.
TEST_F(SaveTest, TheNewFileIsPrivateUntilItReplacesTheDocument) {
  for (const std::string& name : {std::string("private.pdf"), std::string(251, 'd') + ".pdf"}) {
    SCOPED_TRACE(name.size());
    const std::string path = folder.File(name);
    std::filesystem::copy_file(kCosPdf, path);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    TestDocument pdf(path);
    CallHost<cosobj::DictPut>(pdf.PageDict(1), AtomOf("Edited"),
                              CallHost<cosobj::NewInteger>(pdf.cos(), false, 1));
    std::map<std::string, mode_t> whileWritten;
    gReplacementFileMade = [&] { whileWritten = ReplacementFilesIn(folder.path()); };
    const std::optional<ErrorCode> raised =
        RunGuarded([&] { test.host().Documents().Find(pdf.doc()).Save(); });
    gReplacementFileMade = nullptr;
    EXPECT_EQ(raised, std::nullopt);
    EXPECT_THAT(whileWritten, ElementsAre(Pair(_, 0600)));
    EXPECT_NE(Contents(path).find("/Edited 1"), std::string::npos);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(FolderListing(folder.path()).size(), 1u) << "no temporary file left";
    std::filesystem::remove(path);
  }
}

// Another user's process that holds an exclusive lock on the folder from its start to its end.
class ForeignFolderLock {
 public:
  explicit ForeignFolderLock(const std::string& folder) {
    int out[2];
    if (pipe(out) != 0) return;
    holder_ = fork();
    if (holder_ == 0) {
      setpgid(0, 0);
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execlp("setpriv", "setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "flock",
             "--exclusive", folder.c_str(), "-c", "echo held; exec sleep 600", nullptr);
      _exit(127);
    }
    close(out[1]);
    char byte = 0;
    held_ = holder_ > 0 && read(out[0], &byte, 1) == 1;
    close(out[0]);
  }
  ~ForeignFolderLock() {
    if (holder_ <= 0) return;
    kill(-holder_, SIGKILL);  // the shell and its sleep hold the lock too
    waitpid(holder_, nullptr, 0);
  }
  ForeignFolderLock(const ForeignFolderLock&) = delete;
  ForeignFolderLock& operator=(const ForeignFolderLock&) = delete;

  bool Held() const { return held_; }

 private:
  pid_t holder_ = -1;
  bool held_ = false;
};

// A clock whose every sleep tells the host to stop, as a signal would while the host waits.
class CStoppingClock : public CManualClock {
 public:
  void Sleep(std::uint32_t milliseconds) override {
    RequestHostStop();
    CManualClock::Sleep(milliseconds);
  }
};

// A user who may only read the document's folder can lock it too: the save waits for its turn a
// few seconds at most, and not at all once the host is told to stop. The file stays as it was and
// the document keeps its edit, which the next save, once the lock is gone, writes.
TEST_F(SaveTest, AnotherUsersLockOnTheFolderHoldsNoSave) {
  if (geteuid() != 0) GTEST_SKIP() << "\n*** NOT RUN: playing another user needs root ***\n";
  const std::string path = Copy("locked.pdf");
  ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
  const std::string before = Contents(path);
  TestDocument pdf(path);
  CallHost<cosobj::DictPut>(pdf.PageDict(1), AtomOf("Edited"),
                            CallHost<cosobj::NewInteger>(pdf.cos(), false, 7));
  HostDocument& doc = test.host().Documents().Find(pdf.doc());
  {
    const ForeignFolderLock lock(folder.path().string());
    if (!lock.Held())
      GTEST_SKIP() << "\n*** NOT RUN: setpriv cannot become another user here ***\n";
    CManualClock waiting;
    CStoppingClock stopping;
    const struct {
      const char* what;
      CClockSource* clock;
      ErrorCode raised;
    } cases[] = {{"the wait runs out", &waiting, kErrDocBusy},
                 {"the host is told to stop", &stopping, kErrReadingStopped}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      SetClockSource(c.clock);
      const std::optional<ErrorCode> raised = RunGuarded([&] { doc.Save(); });
      SetClockSource(nullptr);
      ClearHostStop();
      EXPECT_EQ(raised, c.raised);
      EXPECT_EQ(Contents(path), before);
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    }
  }
  EXPECT_EQ(RunGuarded([&] { doc.Save(); }), std::nullopt);
  EXPECT_NE(Contents(path).find("/Edited 7"), std::string::npos);
}

}  // namespace
