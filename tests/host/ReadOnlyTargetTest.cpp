// A file the host may not write is refused as fopen would refuse it for the user the host runs as,
// whatever the output and for the registry too: a file of another user's that lets the host's
// user only read it, in a folder that user may write (where a rename would have replaced it), and
// a file that allows no one any writing. Another user is played through setpriv.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/Registry.h"
#include "tests/support/CommandRun.h"
#include "tests/support/EnvScope.h"
#include "tests/support/FolderListing.h"
#include "tests/support/HostOutputScripts.h"
#include "tests/support/InstallCopy.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// The shell line run as the user (the test's own when uid is ours).
std::string AsUser(uid_t uid, const std::string& line) {
  if (uid == geteuid()) return line;
  return "setpriv --reuid=" + std::to_string(uid) + " --regid=" + std::to_string(uid) +
         " --clear-groups -- " + line;
}

class ReadOnlyTargetTest : public ::testing::Test {
 protected:
  ReadOnlyTargetTest() {
    // Every user may read the tree and write the folders below; the documents are the test's.
    // The registry's folder is not sticky: a rename there could replace the test's file.
    chmod(folder.path().c_str(), 0755);
    install = CopyBuildInstall(folder);
    fs::copy_file(std::string(VESK_TEST_PDF_DIR) + "/hello.pdf", folder.File("hello.pdf"));
    for (const char* shared : {"tmp", "cache", "settings"}) {
      fs::create_directory(folder.path() / shared);
      chmod(folder.File(shared).c_str(), 0777);
    }
  }

  // Runs vesk-host as the user with the script; what the host writes at its start is in the
  // registry already, so that only the run's own changes are written at its end.
  CommandRun RunHost(uid_t uid, const std::string& script) {
    folder.Write("script", script);
    return RunCommand(AsUser(uid, "env TMPDIR=" + folder.File("tmp") +
                                      " XDG_CACHE_HOME=" + folder.File("cache") +
                                      " " VESK_HOST_PATH " --registry " + registry + " --install " +
                                      install + " --script " + folder.File("script")));
  }

  // A registry holding what the host writes at its start and text as the zones' type, owned by
  // uid with mode.
  void MakeRegistry(uid_t uid, mode_t mode) {
    fs::remove(registry);
    ASSERT_EQ(RunHost(geteuid(), "").status, 0);
    const EnvScope file("VESK_REGISTRY", registry);
    // Zones drawn with the tool are text zones whatever their content.
    ASSERT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\QRN\\Vesk\\Zones",
                                   "DefaultZone", RegistryDword(1)));
    ASSERT_EQ(chown(registry.c_str(), uid, uid), 0);
    ASSERT_EQ(chmod(registry.c_str(), mode), 0);
  }

  ScratchFolder folder;
  std::string install;
  const std::string registry = folder.File("settings/registry");
};

struct Runner {
  const char* what;
  uid_t uid;    // the user the host runs as
  mode_t mode;  // the target's, the test's own file
};

TEST_F(ReadOnlyTargetTest, EveryOutputRefusesAFileItsUserMayNotWrite) {
  if (geteuid() != 0 || RunCommand(AsUser(kNobody, "true")).status != 0) {
    GTEST_SKIP() << "\n*** NOT RUN: the host cannot be run as another user here (setpriv needs "
                    "root); run the test as root. ***";
  }
  const std::string out = folder.File("out");
  const std::string zoned =
      "open " + folder.File("hello.pdf") + "\nbutton QRNC:VeskZoneButton\ndrag 1 50 760 300 650\n";
  std::vector<HostOutputScript> outputs = {
      {"an extraction", zoned + "answer 0 file:" + out + "/a.txt=1\nmenu QRNC:VeskSaveZone\n",
       "a.txt", "Vesk Error: Error writing to output file."}};
  for (HostOutputScript& o :
       HostOutputScripts(folder.File("hello.pdf"), out, "the file is read-only"))
    outputs.push_back(std::move(o));
  const Runner runners[] = {{"another user's file the host's user may only read", kNobody, 0644},
                            {"a file no one may write", geteuid(), 0444}};
  for (const Runner& r : runners) {
    SCOPED_TRACE(r.what);
    MakeRegistry(r.uid, 0600);
    for (const auto& o : outputs) {
      SCOPED_TRACE(o.what);
      fs::remove_all(out);
      fs::create_directory(out);
      chmod(out.c_str(), 0777);  // not sticky: a rename there could replace the test's file
      const std::string target = out + "/" + o.name;
      folder.Write(std::string("out/") + o.name, "the test's");
      ASSERT_EQ(chmod(target.c_str(), r.mode), 0);
      const auto before = FolderListing(out);
      const CommandRun run = RunHost(r.uid, o.script);
      EXPECT_EQ(run.status, 1) << run.output;
      EXPECT_NE(run.output.find(o.refusal), std::string::npos) << run.output;
      EXPECT_EQ(folder.Read(std::string("out/") + o.name), "the test's");
      // The clipboard's other formats are written; nothing takes the target's place or is left
      // beside it.
      const auto after = FolderListing(out);
      EXPECT_EQ(after.at(o.name), before.at(o.name));
      for (const auto& [name, shown] : after) {
        EXPECT_FALSE(name.starts_with(".vesk")) << name;
      }
    }
  }
}

// The preferences written back at the end go nowhere: the run fails and says why.
TEST_F(ReadOnlyTargetTest, ARegistryItsUserMayNotWriteFailsTheRunAtItsEnd) {
  if (geteuid() != 0 || RunCommand(AsUser(kNobody, "true")).status != 0) {
    GTEST_SKIP() << "\n*** NOT RUN: the host cannot be run as another user here (setpriv needs "
                    "root); run the test as root. ***";
  }
  const std::string change =
      "open " + folder.File("hello.pdf") +
      "\nanswer 0 select:12320=1 select:1301=3 click:1\nmenu QRNC:VeskPreferences\n";
  const Runner runners[] = {
      {"another user's registry the host's user may only read", kNobody, 0644},
      {"a registry no one may write", geteuid(), 0444}};
  for (const Runner& r : runners) {
    SCOPED_TRACE(r.what);
    MakeRegistry(geteuid(), r.mode);
    const std::string stored = folder.Read("settings/registry");
    const CommandRun run = RunHost(r.uid, change);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(
        run.output.ends_with("vesk-host: the settings could not be saved: the file is read-only\n"))
        << run.output;
    EXPECT_EQ(folder.Read("settings/registry"), stored);
    EXPECT_EQ(fs::status(registry).permissions(), fs::perms(r.mode));
  }
}

// An extraction by hand shows the plug-in's message in its own words; why the file was refused
// follows it on stderr, as the automation's refusal gives it.
TEST_F(ReadOnlyTargetTest, AnExtractionByHandGivesTheReasonAfterItsMessage) {
  MakeRegistry(geteuid(), 0600);
  const std::string target = folder.File("a.txt");
  folder.Write("a.txt", "the test's");
  ASSERT_EQ(chmod(target.c_str(), 0444), 0);
  const std::string script = "open " + folder.File("hello.pdf") +
                             "\n"
                             "button QRNC:VeskZoneButton\n"
                             "drag 1 50 760 300 650\n"
                             "answer 0 file:" +
                             target +
                             "=1\n"
                             "menu QRNC:VeskSaveZone\n";
  const CommandRun run = RunHost(geteuid(), script);
  EXPECT_EQ(run.status, 1) << run.output;
  const std::size_t message = run.output.find(": Vesk Error: Error writing to output file.\n");
  const std::size_t reason =
      run.output.find("vesk-host: " + target + " was not written: the file is read-only\n");
  ASSERT_NE(message, std::string::npos) << run.output;
  ASSERT_NE(reason, std::string::npos) << run.output;
  EXPECT_LT(message, reason) << run.output;
  EXPECT_EQ(folder.Read("a.txt"), "the test's");
}

}  // namespace
