// The files vesk-host writes (a document saved under another name, a page's picture, the
// clipboard's and a drop's files) go into a device or a FIFO in place, which stays what it was; a
// folder there is refused with the system's reason.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "platform/win/Registry.h"
#include "tests/support/CommandRun.h"
#include "tests/support/EnvScope.h"
#include "tests/support/HostOutputScripts.h"
#include "tests/support/NodeTargets.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

class HostOutputInPlaceTest : public ::testing::Test {
 protected:
  HostOutputInPlaceTest() {
    folder.Write("english.dic", "apple\n");
    fs::copy_file(std::string(VESK_TEST_PDF_DIR) + "/hello.pdf", folder.File("hello.pdf"));
    const EnvScope registry("VESK_REGISTRY", folder.File("registry"));
    // Zones drawn with the tool are text zones whatever their content.
    EXPECT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\QRN\\Vesk\\Zones",
                                   "DefaultZone", RegistryDword(1)));
  }

  CommandRun RunScript(const std::string& script) {
    folder.Write("script", script);
    return RunCommand(std::string(VESK_HOST_PATH) + " --registry " + folder.File("registry") +
                      " --install " + folder.path().string() + " --script " +
                      folder.File("script"));
  }

  // An empty folder "out" in place of the last.
  void EmptyOut() {
    fs::remove_all(folder.path() / "out");
    fs::create_directory(folder.path() / "out");
  }

  // The names "out" holds (never opening them: a FIFO would wait for a writer).
  std::set<std::string> NamesInOut() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path() / "out"))
      names.insert(entry.path().filename().string());
    return names;
  }

  ScratchFolder folder;
};

TEST_F(HostOutputInPlaceTest, ADeviceOrFifoTargetIsWrittenInPlaceAndAFolderIsRefused) {
  const std::string out = folder.File("out");
  bool devices = true;
  for (const HostOutputScript& c :
       HostOutputScripts(folder.File("hello.pdf"), out, "Is a directory")) {
    SCOPED_TRACE(c.what);
    const std::string target = out + "/" + c.name;
    EmptyOut();
    CommandRun run = RunScript(c.script);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string expected = folder.Read(std::string("out/") + c.name);
    ASSERT_FALSE(expected.empty());
    const std::set<std::string> names = NamesInOut();  // and no temporary file after any run
    EmptyOut();

    {
      SCOPED_TRACE("a FIFO");
      FifoReader fifo(target);
      ASSERT_TRUE(fifo.Reading());
      run = RunScript(c.script);
      EXPECT_EQ(run.status, 0) << run.output;
      EXPECT_EQ(fifo.Finish(), expected);
      EXPECT_TRUE(fs::is_fifo(target));
      EXPECT_EQ(NamesInOut(), names);
    }
    EmptyOut();

    if (MakeNullDevice(target)) {
      SCOPED_TRACE("a device");
      run = RunScript(c.script);
      EXPECT_EQ(run.status, 0) << run.output;
      EXPECT_TRUE(IsNullDevice(target));
      EXPECT_EQ(NamesInOut(), names);
    } else {
      devices = false;
    }
    EmptyOut();

    SCOPED_TRACE("a folder");
    fs::create_directory(target);
    run = RunScript(c.script);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(": " + c.refusal + "\n"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_TRUE(fs::is_empty(target));
    EXPECT_LE(NamesInOut().size(), names.size());
  }
  if (!devices) {
    GTEST_SKIP() << "\n*** NOT RUN: the device cases, as this system lets the test make no device "
                    "node (mknod); run the test as root outside a restricted container. ***";
  }
}

// A final link is followed as fopen follows it, for every file the host writes: a file it names
// is replaced (keeping its mode, the link staying a link), a FIFO gets the bytes, a folder is
// refused.
TEST_F(HostOutputInPlaceTest, AFileThroughALinkGoesToWhatTheLinkNames) {
  const std::string out = folder.File("out");
  enum class Leads { File, Fifo, Folder };
  const fs::path elsewhere = folder.path() / "elsewhere";
  for (const HostOutputScript& c :
       HostOutputScripts(folder.File("hello.pdf"), out, "Is a directory")) {
    SCOPED_TRACE(c.what);
    EmptyOut();
    CommandRun run = RunScript(c.script);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string expected = folder.Read(std::string("out/") + c.name);
    const std::set<std::string> names = NamesInOut();
    for (const Leads leads : {Leads::File, Leads::Fifo, Leads::Folder}) {
      SCOPED_TRACE(leads == Leads::File ? "a file" : leads == Leads::Fifo ? "a FIFO" : "a folder");
      EmptyOut();
      fs::remove_all(elsewhere);
      fs::create_directory(elsewhere);
      const std::string target = (elsewhere / "target").string();
      std::optional<FifoReader> fifo;
      if (leads == Leads::File) {
        folder.Write("elsewhere/target", "the user's");
        ASSERT_EQ(chmod(target.c_str(), 0604), 0);
      } else if (leads == Leads::Fifo) {
        fifo.emplace(target);
        ASSERT_TRUE(fifo->Reading());
      } else {
        fs::create_directory(target);
      }
      const std::string link = out + "/" + c.name;
      ASSERT_EQ(symlink("../elsewhere/target", link.c_str()), 0);
      run = RunScript(c.script);
      EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
      EXPECT_EQ(NamesInOut(), names);
      if (leads == Leads::Folder) {
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(": " + c.refusal + "\n"), std::string::npos) << run.output;
        EXPECT_TRUE(fs::is_empty(target));
        continue;
      }
      EXPECT_EQ(run.status, 0) << run.output;
      EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), {}), 1) << "no temporary file";
      if (fifo) {
        EXPECT_EQ(fifo->Finish(), expected);
        EXPECT_TRUE(fs::is_fifo(target));
      } else {
        EXPECT_EQ(folder.Read("elsewhere/target"), expected);
        EXPECT_EQ(fs::status(target).permissions(), fs::perms(0604));
      }
    }
  }
}

// A FIFO's reader that leaves while the output is still being written fails that output, not the
// host. The pipe holds 4 KiB, so the 36 KB document is still on its way when the reader, having
// taken the first bytes, leaves.
TEST_F(HostOutputInPlaceTest, AFifoWhoseReaderLeavesMidWriteFailsTheOutputNotTheHost) {
  EmptyOut();
  const std::string target = folder.File("out/a.pdf");
  ASSERT_EQ(mkfifo(target.c_str(), 0644), 0);
  const int reader = open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const int holder = open(target.c_str(), O_WRONLY | O_CLOEXEC);  // the read waits for bytes
  ASSERT_GE(reader, 0);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(fcntl(reader, F_SETPIPE_SZ, 4096), 4096);
  ASSERT_EQ(fcntl(reader, F_SETFL, 0), 0);
  std::thread leaving([reader] {
    char first[16];
    EXPECT_GT(read(reader, first, sizeof first), 0);
    close(reader);
  });
  const CommandRun run =
      RunScript("open " VESK_TEST_PDF_DIR "/graphics.pdf\nsave " + target + "\n");
  leaving.join();
  close(holder);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot save " + target + ": the file could not be written\n"),
            std::string::npos)
      << run.output;
  EXPECT_TRUE(fs::is_fifo(target));
}

}  // namespace
