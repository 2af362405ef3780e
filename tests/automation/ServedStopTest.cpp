// SIGTERM to a served host in the middle of a long open (the repair of a large damaged file) or a
// long save (a page whose annotations are an array of millions of entries): the command under way
// is refused, the host ends as SIGTERM asks, and no file changes. The fixtures are large enough
// that the command is seen under way before the signal goes; nothing here is timed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/FolderListing.h"
#include "tests/support/LargePdfs.h"
#include "tests/support/ServingHost.h"

namespace {

namespace fs = std::filesystem;

// The files the process has open, by the paths their descriptors link to.
std::vector<std::string> OpenFiles(pid_t pid) {
  std::vector<std::string> files;
  std::error_code ignored;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ignored))
    files.push_back(fs::read_symlink(fd.path(), ignored).string());
  return files;
}

// Waits until the host holds a file open that test accepts; false when the host ended first.
template <class Test>
bool WaitForOpenFile(ServingHost& host, Test&& test) {
  while (kill(host.pid(), 0) == 0) {
    const std::vector<std::string> files = OpenFiles(host.pid());
    if (std::any_of(files.begin(), files.end(), test)) return true;
    usleep(10000);
  }
  return false;
}

class ServedStopTest : public ServingHostTest {
 protected:
  fs::path docs = folder.path() / "docs";
  ServedStopTest() { fs::create_directory(docs); }

  // SIGTERM once the host holds a file that test accepts open, while the client waits for the
  // reply to command: the command must be refused and the host end as asked, its files unchanged.
  template <class Test>
  void ExpectStoppedDuring(ServingHost& host, const std::string& command, Test&& test) {
    const auto before = FolderListing(docs);
    FILE* client = StartCommand(VeskDdeLine(host.socket(), {command}));
    ASSERT_TRUE(WaitForOpenFile(host, test)) << folder.Read("host.log");
    EXPECT_EQ(host.Stop(), 0) << "ended by SIGTERM as asked, not by a signal of its own";
    EXPECT_EQ(FinishCommand(client).output, command + ": not acknowledged\n");
    EXPECT_EQ(FolderListing(docs), before) << "no file changed, no temporary file left";
  }
};

TEST_F(ServedStopTest, SigtermDuringTheOpenOfALargeDamagedFileEndsTheHost) {
  const std::string file = (docs / "damaged.pdf").string();
  WriteDamagedPdf(file, 500000);
  ServingHost host(folder);
  ASSERT_TRUE(host.Ready());
  ExpectStoppedDuring(host, "openpdf;" + file + ";qrn;",
                      [&](const std::string& open) { return open == file; });
  const std::string log = folder.Read("host.log");
  EXPECT_NE(log.find("openpdf: " + file + ": the host was told to stop\n"), std::string::npos)
      << log;
}

// The save writes a new file beside the document; once the host holds it open, the engine is
// writing the array.
TEST_F(ServedStopTest, SigtermDuringTheSaveOfAPageOfMillionsOfAnnotationsEndsTheHost) {
  const std::string file = (docs / "annotated.pdf").string();
  WriteAnnotatedPdf(file, 4000000);
  ServingHost host(folder);
  ASSERT_TRUE(host.Ready());
  const CommandRun open =
      RunClient(host.socket(), {"openpdf;" + file + ";qrn;", "set;0;10;10;50;50;1;72;3;qrn;"});
  ASSERT_EQ(open.status, 0) << open.output;
  const std::string prefix = docs.string() + "/";
  ExpectStoppedDuring(host, "closepdf;1;qrn;", [&](const std::string& open) {
    return open.starts_with(prefix) && open != file;
  });
}

}  // namespace
