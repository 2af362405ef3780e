// vesk-host where its surroundings stand in the way: a file-size limit, a temporary folder that
// is not safely the user's, a registry that is no regular file and one past its cap.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/CommandRun.h"
#include "tests/support/FolderListing.h"
#include "tests/support/InstallCopy.h"
#include "tests/support/NodeTargets.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ServingHost.h"

namespace {

namespace fs = std::filesystem;

// A write past the limit fails as on a full disk: the save or extraction is refused and says so,
// the host goes on to its end, and no file changes or is left behind. Without the signal ignored,
// the host would die mid-write with its temporary file beside the target.
TEST(HostFileSizeLimitTest, AWritePastTheLimitIsRefusedAndLeavesNothing) {
  ScratchFolder folder, installs;  // the install folder apart, out of the listing
  const std::string install = CopyBuildInstall(installs);
  const std::string doc = folder.File("doc.pdf");
  fs::copy_file(VESK_TEST_PDF_DIR "/graphics.pdf", doc);  // 36 KB, past the limit once written
  folder.Write("out.bmp", "the user's bitmap");
  const std::string graphicZone =  // 250 x 250 pixels of 24 bits
      "'answer 0 select:12320=1 select:1301=3 click:1' 'menu QRNC:VeskPreferences' "
      "'button QRNC:VeskZoneButton' 'drag 1 50 750 300 500' ";
  const struct {
    const char* what;
    std::string commands;
    std::string message;
  } cases[] = {
      {"a save", "save", "save: cannot save " + doc + ": File too large"},
      {"a bitmap over a file", graphicZone + "'answer 0 file:" + folder.File("out.bmp") + "=1'",
       "menu QRNC:VeskSaveZone: Vesk Error: Error writing to output file."},
      {"a new bitmap", graphicZone + "'answer 0 file:" + folder.File("new.bmp") + "=1'",
       "menu QRNC:VeskSaveZone: Vesk Error: Error writing to output file."},
  };
  folder.Write("registry", "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = FolderListing(folder.path());
    const std::string extract = c.commands == "save" ? "" : " 'menu QRNC:VeskSaveZone'";
    // 16 KiB: room for the registry file the host writes at its start.
    const CommandRun run =
        RunCommand("ulimit -f 32; exec " VESK_HOST_PATH " --registry " + folder.File("registry") +
                   " --install " + install + " 'open " + doc + "' " + c.commands + extract);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    auto after = FolderListing(folder.path());
    after.erase("registry");
    auto expected = before;
    expected.erase("registry");
    EXPECT_EQ(after, expected) << "nothing written, no temporary file left";
  }
}

// The plug-in writes its preferences back as it unloads; when the registry file cannot take them
// the run fails and says why, rather than end 0 with the change lost. 512 bytes hold the install
// folder the host records at its start, not the preferences.
TEST(HostFileSizeLimitTest, SettingsThatCannotBeSavedAtTheEndFailTheRun) {
  ScratchFolder folder, installs;
  const std::string install = CopyBuildInstall(installs);
  const std::string registry = folder.File("registry");
  const std::string host = VESK_HOST_PATH " --registry " + registry + " --install " + install +
                           " 'open " VESK_TEST_PDF_DIR "/hello.pdf' ";
  const std::string change =
      "'answer 0 select:12320=1 select:1301=3 click:1' "
      "'menu QRNC:VeskPreferences'";
  const std::string message = "vesk-host: the settings could not be saved: File too large\n";
  const struct {
    const char* what;
    bool stored;  // the registry holds every preference before the run
    std::string commands;
    bool saved;
  } cases[] = {
      {"the first run", false, "", false},
      {"a preference changed", true, change, false},
      {"nothing changed", true, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(registry);
    if (c.stored) {
      ASSERT_EQ(RunCommand(host).status, 0);
    }
    const std::string stored = folder.Read("registry");
    const CommandRun run = RunCommand("ulimit -f 1; exec " + host + c.commands);
    if (c.saved) {
      EXPECT_EQ(run.status, 0) << run.output;
      EXPECT_EQ(run.output.find("settings"), std::string::npos) << run.output;
    } else {
      EXPECT_EQ(run.status, 1) << run.output;
      EXPECT_TRUE(run.output.ends_with(message)) << run.output;
    }
    if (c.stored) {
      EXPECT_EQ(folder.Read("registry"), stored) << "the file as it was";
    }
  }
}

// The folder of the reply file must be the user's own and written by no one else: the host refuses
// to start otherwise, saying why, rather than have every query fail unseen.
TEST(HostTempFolderTest, AnUnsafeTemporaryFolderStopsTheHostAtItsStart) {
  constexpr uid_t kNobody = 65534;
  const bool root = geteuid() == 0;
  const std::string uid = std::to_string(getuid());
  enum class Make {
    Nothing,
    Private,
    OthersRead,
    OthersWrite,
    GroupWrite,
    Foreign,
    Link,
    File,
    NoTmpdir
  };
  const struct {
    const char* what;
    Make make;
    std::string problem;  // empty: the host starts
  } cases[] = {
      {"none yet", Make::Nothing, ""},
      {"a private folder", Make::Private, ""},
      {"a folder others may read", Make::OthersRead, ""},
      {"a folder others may write", Make::OthersWrite, "may be written by other users"},
      {"a folder its group may write", Make::GroupWrite, "may be written by other users"},
      {"another user's folder", Make::Foreign,
       "belongs to user " + std::to_string(kNobody) + ", not to user " + uid},
      {"a link to a folder of the user's", Make::Link, "is a symbolic link, not a folder"},
      {"a file", Make::File, "is not a folder"},
      {"TMPDIR names nothing", Make::NoTmpdir, "cannot be made: No such file or directory"},
  };
  ScratchFolder folder;
  const std::string install = CopyBuildInstall(folder);
  int made = 0;
  bool skipped = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.make == Make::Foreign && !root) {
      skipped = true;
      continue;
    }
    const fs::path base = folder.path() / ("tmp" + std::to_string(++made));
    if (c.make != Make::NoTmpdir) fs::create_directory(base);
    const std::string temp = (base / ("vesk-" + uid)).string();
    switch (c.make) {
      case Make::Nothing:
      case Make::NoTmpdir: break;
      case Make::Private: ASSERT_EQ(mkdir(temp.c_str(), 0700), 0); break;
      case Make::OthersRead: ASSERT_EQ(mkdir(temp.c_str(), 0755), 0); break;
      case Make::OthersWrite:
      case Make::GroupWrite:
        ASSERT_EQ(mkdir(temp.c_str(), 0700), 0);
        ASSERT_EQ(chmod(temp.c_str(), c.make == Make::OthersWrite ? 01777 : 0770), 0);
        break;
      case Make::Foreign:
        ASSERT_EQ(mkdir(temp.c_str(), 0700), 0);
        ASSERT_EQ(chown(temp.c_str(), kNobody, kNobody), 0);
        break;
      case Make::Link:
        fs::create_directory(base / "elsewhere");
        fs::create_directory_symlink(base / "elsewhere", temp);
        break;
      case Make::File: std::ofstream(temp).put('x'); break;
    }
    const CommandRun run =
        RunCommand("TMPDIR=" + base.string() + " " VESK_HOST_PATH " --registry " +
                   folder.File("registry") + " --install " + install + " menus");
    if (c.problem.empty()) {
      EXPECT_EQ(run.status, 0) << run.output;
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.output, "vesk-host: the temporary folder " + temp + " " + c.problem + "\n");
    }
  }
  if (skipped) {
    GTEST_SKIP() << "\n*** NOT RUN: another user's temporary folder needs root to set up; run "
                    "this test as root to see it refused. ***";
  }
}

// A registry that is no regular file is refused at the start, saying why, and left as it is:
// opening a FIFO to read it would wait for a writer that never comes.
TEST(HostRegistryTest, ARegistryThatIsNoRegularFileStopsTheHostAtItsStart) {
  ScratchFolder folder;
  const std::string install = CopyBuildInstall(folder);
  const std::string registry = folder.File("registry");
  enum class Make { Fifo, Socket, Device, LinkToFifo };
  const struct {
    const char* what;
    Make make;
    const char* kind;
  } cases[] = {
      {"a FIFO", Make::Fifo, "a FIFO"},
      {"a socket", Make::Socket, "a socket"},
      {"a device", Make::Device, "a device"},
      {"a link to a FIFO", Make::LinkToFifo, "a FIFO"},
  };
  bool devices = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(registry);
    fs::remove(folder.File("fifo"));
    int listening = -1;
    switch (c.make) {
      case Make::Fifo: ASSERT_EQ(mkfifo(registry.c_str(), 0600), 0); break;
      case Make::Socket: {
        listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(registry.size(), sizeof address.sun_path);
        std::strcpy(address.sun_path, registry.c_str());
        ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        break;
      }
      case Make::Device: devices = MakeNullDevice(registry); break;
      case Make::LinkToFifo:
        ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0600), 0);
        ASSERT_EQ(symlink("fifo", registry.c_str()), 0);
        break;
    }
    if (c.make == Make::Device && !devices) continue;
    const auto before = fs::symlink_status(registry).type();
    const CommandRun run =
        RunCommand(VESK_HOST_PATH " --registry " + registry + " --install " + install + " menus");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output,
              "vesk-host: " + registry + ": the registry is " + c.kind + ", not a regular file\n");
    EXPECT_EQ(fs::symlink_status(registry).type(), before);
    if (listening >= 0) close(listening);
  }
  if (!devices) {
    GTEST_SKIP() << "\n*** NOT RUN: the device case, as this system lets the test make no device "
                    "node (mknod); run the test as root outside a restricted container. ***";
  }
}

// A registry past 16 MiB, or one the host's line would take past it, is kept whole under a second
// name and goes on with its start and that line, so that what the host writes is read back; the
// host starts at once each time. While an earlier file holds the second name, the registry goes on
// the same way. Once within the cap, it stays so, and later runs say nothing of it.
TEST(HostRegistryTest, ARegistryAtItsCapGoesOnWithinItAndTheHostStartsEachTime) {
  constexpr std::size_t kCap = 16 << 20;
  ScratchFolder folder;
  const std::string install = CopyBuildInstall(folder);
  const std::string registry = folder.File("registry");
  const std::string kept = fs::canonical(folder.path()).string() + "/registry.oversized";
  const std::string preference = "HKCU\\Software\\QRN\\Vesk\\Zones\tDefaultZone\tdword\t00000001\n";
  std::string underCap = preference;
  const std::string filler = "HKCU\\K\tFiller\tsz\t" + std::string(100, 'f') + "\n";
  while (underCap.size() + 2 * filler.size() < kCap - 40) underCap += filler;
  underCap += "HKCU\\K\tPad\tsz\t" + std::string(kCap - 40 - underCap.size() - 15, 'p') + "\n";
  ASSERT_EQ(underCap.size(), kCap - 40);
  const std::string goesOn = "only the values in its first 15 MiB go on, with the change\n";
  const struct {
    const char* what;
    std::string text;
    std::string earlier;  // in registry.oversized before the first run, if any
    std::string said;
  } cases[] = {
      {"40 bytes under its cap", underCap, "",
       "the registry would grow past 16 MiB: it is kept whole as " + kept + ", and " + goesOn},
      {"one line past its cap", preference + std::string(kCap + 1, 'x'), "",
       "the registry is larger than 16 MiB: it is kept whole as " + kept + ", and " + goesOn},
      {"past its cap with its second name taken", preference + std::string(kCap + 1, 'x'),
       "an earlier registry\n",
       "the registry is larger than 16 MiB: an earlier file holds its second name, so " + goesOn},
  };
  const std::string host =
      VESK_HOST_PATH " --registry " + registry + " --install " + install + " menus";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(kept);
    if (!c.earlier.empty()) folder.Write("registry.oversized", c.earlier);
    folder.Write("registry", c.text);
    for (int run = 1; run <= 3; ++run) {
      SCOPED_TRACE("run " + std::to_string(run));
      const CommandRun ran = RunCommand(host);
      EXPECT_EQ(ran.status, 0) << ran.output;
      if (run == 1) {
        EXPECT_NE(ran.output.find("vesk-host: " + registry + ": " + c.said), std::string::npos)
            << ran.output;
      } else {
        EXPECT_EQ(ran.output.find("registry"), std::string::npos) << ran.output;
      }
      EXPECT_LE(fs::file_size(registry), kCap);
      const std::string written = folder.Read("registry");
      EXPECT_TRUE(written.starts_with(preference)) << "the start is kept";
      EXPECT_NE(written.find("\tInstall\tsz\t" + install + "\n"), std::string::npos)
          << "the host's line is read back";
      EXPECT_NE(written.find("\tOutputDir\tsz\t"), std::string::npos) << "and the plug-in's";
      EXPECT_TRUE(folder.Read("registry.oversized") == (c.earlier.empty() ? c.text : c.earlier))
          << "kept whole, once";
    }
  }
}

// The registry made a FIFO while the host runs, with no reader when the settings are written at
// the end: the reason names the FIFO, as the start would, not the write's "no such device".
TEST(HostRegistryTest, ARegistryThatBecameAFifoIsNamedWhenTheSettingsAreSaved) {
  ScratchFolder folder;
  ServingHost host(folder);
  ASSERT_TRUE(host.Ready());
  const std::string registry = folder.File("registry");
  fs::remove(registry);
  ASSERT_EQ(mkfifo(registry.c_str(), 0600), 0);
  EXPECT_EQ(host.Stop(), 1);
  const std::string log = folder.Read("host.log");
  EXPECT_TRUE(log.ends_with("vesk-host: the settings could not be saved: " + registry +
                            ": the registry is a FIFO, not a regular file\n"))
      << log;
  EXPECT_TRUE(fs::is_fifo(registry));
}

}  // namespace
