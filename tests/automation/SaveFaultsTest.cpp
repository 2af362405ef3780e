// Saving zones when the stored zones, the file or the process stand in the way: "closepdf;1;qrn;"
// either saves every zone, keeping the file's mode, owner and link, or answers 0, keeps the view
// open and leaves the file's bytes as they were, so nothing drawn is lost without a refusal.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/PDFDoc.h"
#include "plugin/base/AppInfo.h"
#include "plugin/zones/ZoneCreation.h"
#include "tests/automation/AutomationFixture.h"

namespace {

namespace fs = std::filesystem;
using ZoneIds = std::map<int, std::vector<int>>;  // page -> zone IDs, pages with zones only

constexpr uid_t kOtherUser = 12345;  // owns files of another user
constexpr uid_t kThirdUser = 23456;  // owns a file the saving process may not give away

enum class Process { Plain, FileSizeLimit, OtherUser };

struct Case {
  const char* what;
  const char* fixture;
  mode_t mode;
  uid_t owner;  // 0: the test's own
  bool link;    // opened through a symbolic link from another folder
  Process process;
  bool refusePage0;  // the host refuses to store page 0's array
  bool acknowledged;
  bool written;
  bool zoneSaved;  // the zone drawn before the save is in the file
};

// Cos 22 refuses this product's array once.
HostProc gServedDictPut = nullptr;
bool gRefused = false;

class SaveFaultsTest : public AutomationServiceTest {
 protected:
  SaveFaultsTest() {
    std::strcpy(gAppInfo.productName, "Vesk");  // names the array the zones are stored under
    gHostReady = true;
  }
  ~SaveFaultsTest() override {
    gHostReady = false;
    gAppInfo = AppInfo{};
  }

  // The zones the file holds, as a new view of it loads them.
  ZoneIds StoredZones(const std::string& file) {
    ZoneIds ids;
    if (Execute("openpdf;" + file + ";qrn;") != kDdeAck) return {{-1, {}}};
    const CPDFDoc* mirror = FindDocByAVDoc(CallHost<acroview::ActiveView>());
    for (int page = 0; mirror != nullptr && page < mirror->GetPageCount(); ++page) {
      for (int i = 0; i < mirror->GetPage(page)->GetAnnotCount(); ++i)
        ids[page].push_back(mirror->GetPage(page)->GetAnnot(i)->GetIntValue("ID"));
    }
    Execute("closepdf;0;qrn;");
    return ids;
  }

  // In a child process under the case's conditions: opens the file, draws a zone on page 0, saves
  // and closes. Answers the reply (bit 0) and whether a view is still open (bit 1).
  int DrawAndClose(const Case& c, const std::string& opened) {
    const pid_t child = fork();
    if (child == 0) _exit(DrawAndCloseHere(c, opened));
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int DrawAndCloseHere(const Case& c, const std::string& opened) {
    if (c.process == Process::FileSizeLimit) {
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails as on a full disk
      const rlimit limit{512, 512};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 100;
    }
    if (c.process == Process::OtherUser && (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0))
      return 101;
    if (Execute("openpdf;" + opened + ";qrn;") != kDdeAck) return 102;
    if (Execute("set;0;10;10;50;50;1;150;3;qrn;") != kDdeAck) return 103;
    if (c.refusePage0) {
      ServedTable& cos = test.host().Served(TableId::Cos);
      gServedDictPut = cos.Table()->entries[cosobj::DictPut::number];
      cos.Serve<cosobj::DictPut>(+[](CosValue dict, Atom key, CosValue value) {
        if (key == AtomOf("QRNC_Vesk") && !gRefused) {
          gRefused = true;
          Host::Raise(kErrNoMemory);
        }
        reinterpret_cast<cosobj::DictPut::Proc>(gServedDictPut)(dict, key, value);
      });
    }
    const bool acknowledged = Execute("closepdf;1;qrn;") == kDdeAck;
    return (acknowledged ? 1 : 0) | (CallHost<acroview::ActiveView>() != nullptr ? 2 : 0);
  }
};

ZoneIds FixtureZones(const std::string& fixture) {
  if (fixture == "stored-zones.pdf") return {{0, {1, 2}}, {2, {3}}};
  if (fixture == "zone-faults-entry.pdf") return {{2, {9}}};
  if (fixture == "zone-faults-type.pdf") return {{0, {4, 5}}, {1, {9}}};
  return {{0, {6}}, {1, {9}}};
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

TEST_F(SaveFaultsTest, ASaveEitherKeepsEveryZoneAndTheFilesAttributesOrIsRefused) {
  const Case cases[] = {
      // what, fixture, mode, owner, link, process, refuse, acknowledged, written, zone saved
      {"a plain file", "stored-zones.pdf", 0644, 0, false, Process::Plain, false, true, true, true},
      {"a malformed own entry", "zone-faults-entry.pdf", 0644, 0, false, Process::Plain, false,
       true, true, true},
      {"a zone without /Type", "zone-faults-type.pdf", 0644, 0, false, Process::Plain, false, true,
       true, true},
      {"wrong-typed keys", "zone-faults-keys.pdf", 0644, 0, false, Process::Plain, false, true,
       true, true},
      {"mode 0600", "stored-zones.pdf", 0600, 0, false, Process::Plain, false, true, true, true},
      {"a 0444 file", "stored-zones.pdf", 0444, 0, false, Process::Plain, false, false, false,
       false},
      {"another owner's file", "stored-zones.pdf", 0640, kOtherUser, false, Process::Plain, false,
       true, true, true},
      {"an owner the process cannot keep", "stored-zones.pdf", 0666, kThirdUser, false,
       Process::OtherUser, false, false, false, false},
      {"a symbolic link", "stored-zones.pdf", 0644, 0, true, Process::Plain, false, true, true,
       true},
      {"a full disk", "stored-zones.pdf", 0644, 0, false, Process::FileSizeLimit, false, false,
       false, false},
      {"a page whose array cannot be stored", "stored-zones.pdf", 0644, 0, false, Process::Plain,
       true, false, true, false},
  };
  const bool root = geteuid() == 0;
  const fs::path docs = folder.path() / "docs";
  const fs::path real = docs / "real";
  fs::create_directories(real);
  // Another user reaches the files, not the rest of the scratch folder.
  fs::permissions(folder.path(),
                  fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(docs, fs::perms::all);
  fs::permissions(real, fs::perms::all);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!root && (c.owner != 0 || c.process == Process::OtherUser))
      continue;  // needs root to set up
    for (const auto& entry : fs::directory_iterator(docs))
      if (entry.path() != real) fs::remove(entry.path());
    for (const auto& entry : fs::directory_iterator(real)) fs::remove(entry.path());
    const std::string file = (real / c.fixture).string();
    fs::copy_file(std::string(VESK_TEST_PDF_DIR "/") + c.fixture, file);
    const std::string before = folder.Read("docs/real/" + std::string(c.fixture));
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    if (c.owner != 0) {
      ASSERT_EQ(chown(file.c_str(), c.owner, c.owner), 0);
    }
    const std::string link = (docs / "link.pdf").string();
    if (c.link) {
      ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    }
    const std::int32_t newZone = gAutomationNextID;

    EXPECT_EQ(DrawAndClose(c, c.link ? link : file),
              c.acknowledged ? 1 : 2);  // refused: the view stays

    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(after.st_uid, c.owner != 0 ? c.owner : geteuid());
    EXPECT_EQ(after.st_gid, c.owner != 0 ? c.owner : getegid());
    EXPECT_EQ(folder.Read("docs/real/" + std::string(c.fixture)) != before, c.written);
    EXPECT_EQ(Names(real), std::set<std::string>{c.fixture});  // no temporary file left
    if (c.link) {
      EXPECT_TRUE(fs::is_symlink(link));
    }
    ZoneIds expected = FixtureZones(c.fixture);
    if (c.zoneSaved) expected[0].push_back(newZone);
    EXPECT_EQ(StoredZones(file), expected);
  }
}

}  // namespace
