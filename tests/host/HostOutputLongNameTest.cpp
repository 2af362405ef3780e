// The files vesk-host writes under a name of 255 bytes, the most a file system takes, as the
// dialog accepts and fopen writes: a document saved under another name and a page's picture, new
// and over a file, with nothing left beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/CommandRun.h"
#include "tests/support/FolderListing.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(HostOutputLongName, ASaveAndAPictureOfTheLongestNameAreWritten) {
  ScratchFolder folder;
  folder.Write("english.dic", "apple\n");
  fs::copy_file(std::string(VESK_TEST_PDF_DIR) + "/hello.pdf", folder.File("hello.pdf"));
  const fs::path out = folder.path() / "out";
  const struct {
    const char* what;
    const char* command;
    const char* extension;
  } cases[] = {{"a save", "save", ".pdf"}, {"a picture", "picture 1", ".png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(out);
    fs::create_directory(out);
    const std::string name = std::string(255 - 4, 'n') + c.extension;
    const std::string target = (out / name).string();
    folder.Write("script", "open " + folder.File("hello.pdf") + "\n" + c.command + " " + target +
                               "\n" + c.command + " " + target + "\n");
    const CommandRun run =
        RunCommand(std::string(VESK_HOST_PATH) + " --registry " + folder.File("registry") +
                   " --install " + folder.path().string() + " --script " + folder.File("script"));
    EXPECT_EQ(run.status, 0) << run.output;
    const auto listing = FolderListing(out);
    ASSERT_EQ(listing.size(), 1u) << "no temporary file left";
    EXPECT_EQ(listing.begin()->first, name);
    EXPECT_FALSE(listing.begin()->second.starts_with("0 bytes"));
  }
}

}  // namespace
