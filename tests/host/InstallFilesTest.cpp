// The install folder's files as vesk-host finds them: a word list, splash picture or font map that
// is no regular file is never waited on, and a font map that cannot be saved says so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/CommandRun.h"
#include "tests/support/InstallCopy.h"
#include "tests/support/OtherUser.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Opens the FIFO at path for writing from a thread of its own, which waits for a reader: a host
// that waited on the FIFO is let go (and reads nothing), so a test never hangs on it. The test
// opens the FIFO itself at the end, freeing the thread when the host never did.
class FifoWriter {
 public:
  explicit FifoWriter(const std::string& path) : path_(path) {
    thread_ = std::thread([this] {
      const int fd = open(path_.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd >= 0) close(fd);
    });
  }
  ~FifoWriter() {
    const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    thread_.join();
    if (fd >= 0) close(fd);
  }
  FifoWriter(const FifoWriter&) = delete;
  FifoWriter& operator=(const FifoWriter&) = delete;

 private:
  std::string path_;
  std::thread thread_;
};

std::string HostLine(const std::string& install, const std::string& commands) {
  return VESK_HOST_PATH " --registry " + fs::path(install).parent_path().string() +
         "/registry --install " + install + " " + commands;
}

// A FIFO in a file's place is refused at once, with the reason, and stays a FIFO; the host goes on
// without it. A host that opened it as it would a file would wait there for a writer.
TEST(InstallFilesTest, AFifoInTheInstallFolderIsNotWaitedOn) {
  const struct {
    const char* name;
    const char* commands;  // what reads the file
  } cases[] = {
      {"english.dic", "menus"},  // read at the start
      {"fontmap.dat", "menus"},  // read at the start
      {"setup.bmp", "'answer 157 click:1' 'menu QRNC:VeskAbout'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string install = CopyBuildInstall(folder);
    const std::string file = install + "/" + c.name;
    fs::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    CommandRun run;
    {
      const FifoWriter writer(file);
      run = RunCommand(HostLine(install, c.commands));
    }
    EXPECT_NE(
        run.output.find("vesk-host: " + file + " is a FIFO, not a regular file: it is not read\n"),
        std::string::npos)
        << run.output;
    EXPECT_TRUE(fs::is_fifo(file));
  }
}

// A font map the host cannot write at its end is named with the reason, and stays as it was: a file
// no one may write, and, in a sticky world-writable install folder, another user's file or link.
TEST(InstallFilesTest, AFontMapThatCannotBeSavedSaysWhy) {
  enum class Make { ReadOnly, OthersFile, OthersLink };
  const struct {
    const char* what;
    Make make;
    const char* reason;
  } cases[] = {
      {"a file no one may write", Make::ReadOnly, "the file is read-only"},
      {"another user's file", Make::OthersFile, "Permission denied"},
      {"another user's link", Make::OthersLink, "Permission denied"},
  };
  const bool otherUser = CanPlayNobody();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.make != Make::ReadOnly && !otherUser) continue;
    ScratchFolder folder;
    const std::string install = CopyBuildInstall(folder);
    const std::string file = install + "/fontmap.dat";
    const std::string held = "the user's mappings";
    if (c.make == Make::ReadOnly) {
      folder.Write("install/fontmap.dat", held);
      ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    } else {
      ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
      ASSERT_EQ(chmod(install.c_str(), 01777), 0);
      folder.Write("elsewhere", held);
      ASSERT_EQ(chmod(folder.File("elsewhere").c_str(), 0666), 0);
      const std::string make = c.make == Make::OthersFile
                                   ? "sh -c 'cat " + folder.File("elsewhere") + " > " + file + "'"
                                   : "ln -s " + folder.File("elsewhere") + " " + file;
      ASSERT_EQ(RunCommand(AsNobody(make)).status, 0);
    }
    const CommandRun run = RunCommand(HostLine(install, "menus"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("vesk-host: " + file +
                              ": the font mappings could not be saved: " + c.reason + "\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(folder.Read(c.make == Make::OthersLink ? "elsewhere" : "install/fontmap.dat"), held);
  }
  if (!otherUser) {
    GTEST_SKIP() << "\n*** NOT RUN: another user's file and link, as the test cannot play another "
                    "user (it needs root and setpriv). ***";
  }
}

}  // namespace
