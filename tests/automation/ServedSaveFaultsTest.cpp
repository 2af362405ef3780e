// A served host whose save or extraction cannot go where it would: every command is answered, a
// refused save says why on the host's stderr, nothing is written anywhere, and the host still ends
// cleanly on SIGTERM, its socket removed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/FolderListing.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ServingHost.h"

namespace {

namespace fs = std::filesystem;

struct Step {
  std::string command;  // "@swap" swaps the document's name for a link to another file
  bool acknowledged;
};

TEST(ServedSaveFaultsTest, ARefusedSaveOrExtractionIsAnsweredAndSaysWhy) {
  const struct {
    const char* what;
    rlim_t fileSizeLimit;
    std::vector<Step> steps;
    const char* reason;
  } cases[] = {
      {"the document's name swapped for a link to another file",
       RLIM_INFINITY,
       {{"set;0;10;10;50;50;1;72;3;qrn;", true},
        {"@swap", true},
        {"closepdf;1;qrn;", false},
        {"closepdf;0;qrn;", true}},
       "the file changed since it was opened"},
      // 16 KiB: the registry file is written; the document (36 KB) and the pictures are not.
      {"a file-size limit",
       16384,
       {{"set;0;10;10;90;90;4;300;3;qrn;", true},
        {"extract;1;OUT/zone.bmp;qrn;", false},
        {"extract;2;OUT/zone.jpg;qrn;", false},
        {"closepdf;1;qrn;", false},
        {"closepdf;0;qrn;", true}},
       "File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    const fs::path docs = folder.path() / "docs";
    fs::create_directory(docs);
    const std::string doc = (docs / "doc.pdf").string();
    fs::copy_file(VESK_TEST_PDF_DIR "/graphics.pdf", doc);
    std::ofstream((docs / "victim.pdf").string()) << "a file the document was never opened from";
    ServingHost host(folder, c.fileSizeLimit);
    ASSERT_TRUE(host.Ready());

    const CommandRun open = RunClient(host.socket(), {"openpdf;" + doc + ";qrn;"});
    ASSERT_EQ(open.status, 0) << open.output;
    auto before = FolderListing(docs);
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.command);
      if (step.command == "@swap") {
        fs::rename(doc, docs / "moved.pdf");
        fs::create_symlink(docs / "victim.pdf", doc);
        before = FolderListing(docs);
        continue;
      }
      std::string command = step.command;
      if (const auto at = command.find("OUT/"); at != std::string::npos)
        command.replace(at, 3, docs.string());
      const CommandRun run = RunClient(host.socket(), {command});
      EXPECT_EQ(run.output,
                command + (step.acknowledged ? ": acknowledged\n" : ": not acknowledged\n"));
    }
    EXPECT_EQ(FolderListing(docs), before) << "nothing written, no temporary file left";

    EXPECT_EQ(host.Stop(), 0) << "ended by SIGTERM as asked, not by a signal of its own";
    EXPECT_FALSE(fs::exists(host.socket())) << "no stale socket";
    const std::string log = folder.Read("host.log");
    EXPECT_NE(log.find("vesk-host: cannot save " + doc + ": " + c.reason + "\n"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("Sanitizer"), std::string::npos) << log;
    EXPECT_EQ(log.find("runtime error"), std::string::npos) << log;
  }
}

}  // namespace
