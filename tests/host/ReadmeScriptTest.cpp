// The README's worked script, read from the README and run as written (only the program's path is
// this build's, and it gets an install folder of the test's own), so the README cannot drift from
// what vesk-host does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/CommandRun.h"
#include "tests/support/InstallCopy.h"
#include "tests/support/ScratchFolder.h"

namespace {

const std::string kSourceDir = VESK_TEST_PDF_DIR "/../..";

// The indented blocks that follow the heading, each as its lines without the indent.
std::vector<std::string> BlocksAfter(const std::string& heading) {
  std::ifstream readme(kSourceDir + "/README.md");
  std::vector<std::string> blocks;
  bool inSection = false, inBlock = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("#")) inSection = line == heading;
    const bool indented = line.starts_with("    ");
    if (inSection && indented) {
      if (!inBlock) blocks.emplace_back();
      blocks.back() += line.substr(4) + "\n";
    }
    inBlock = inSection && indented;
  }
  return blocks;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

TEST(ReadmeScriptTest, TheWorkedScriptRunsAsWrittenAndPrintsWhatTheReadmeShows) {
  const std::vector<std::string> blocks = BlocksAfter("### Zoning a PDF by hand");
  ASSERT_GE(blocks.size(), 2u) << "the script and what it prints";
  ScratchFolder folder;
  std::filesystem::create_directory(folder.path() / "examples");
  std::filesystem::copy_file(kSourceDir + "/examples/paragraphs.pdf",
                             folder.File("examples/paragraphs.pdf"));
  const std::string host = std::string(VESK_HOST_PATH) + " --install " + CopyBuildInstall(folder);
  folder.Write("worked.sh", Replaced(blocks[0], "build/release/platform/host/vesk-host", host));
  const CommandRun run =
      RunCommand("cd " + folder.path().string() + " && VESK_REGISTRY=" + folder.File("registry") +
                 " bash -e worked.sh");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, blocks[1]);
  EXPECT_TRUE(
      folder.Read("out/rules.txt").starts_with("The harbour office opens at eight in the morning"))
      << folder.Read("out/rules.txt");
}

}  // namespace
