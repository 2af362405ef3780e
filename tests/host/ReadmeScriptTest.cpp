// Every command of the README, run as written in a scratch folder that holds the tree's sample
// documents (only the programs' paths are this build's, with an install folder of the test's own),
// and what it prints compared with the output the README shows after it, so the README cannot drift
// from what the programs do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/CommandRun.h"
#include "tests/support/InstallCopy.h"
#include "tests/support/Replaced.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

const std::string kSourceDir = VESK_TEST_PDF_DIR "/../..";

// A fenced block of the README: its info word ("sh" for commands, "text" for what they print) and
// its lines.
struct Block {
  std::string info;
  std::string text;
};

std::vector<Block> FencedBlocks(const std::string& file) {
  std::ifstream in(file);
  std::vector<Block> blocks;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("```")) {
      if (!inside) blocks.push_back({line.substr(3), {}});
      inside = !inside;
    } else if (inside) {
      blocks.back().text += line + "\n";
    }
  }
  return blocks;
}

TEST(ReadmeScriptTest, EveryCommandRunsAsWrittenAndPrintsWhatTheReadmeShows) {
  const std::vector<Block> blocks = FencedBlocks(kSourceDir + "/README.md");
  ScratchFolder folder;
  const fs::path root = folder.path();
  fs::copy(kSourceDir + "/examples", root / "examples", fs::copy_options::recursive);
  fs::create_directories(root / "tests/pdf");
  fs::copy_file(VESK_TEST_PDF_DIR "/below-origin.pdf", root / "tests/pdf/below-origin.pdf");
  const std::string host = std::string(VESK_HOST_PATH) + " --install " + CopyBuildInstall(folder);
  int run = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& block = blocks[i];
    // The blocks that call ./run build and test all this, this test included.
    if (block.info != "sh" || block.text.find("./run ") != std::string::npos) continue;
    SCOPED_TRACE(block.text);
    std::string script = Replaced(block.text, "build/release/platform/host/vesk-host", host);
    script = Replaced(script, "build/release/platform/host/vesk-dde", VESK_DDE_PATH);
    folder.Write("block.sh", script);
    const CommandRun result =
        RunCommand("cd " + root.string() + " && VESK_REGISTRY=" + folder.File("registry") +
                   " bash -e block.sh");
    ++run;
    if (i + 1 < blocks.size() && blocks[i + 1].info == "text") {
      EXPECT_EQ(Replaced(result.output, root.string(), "$PWD"), blocks[i + 1].text);
    } else {
      EXPECT_EQ(result.status, 0) << result.output;
    }
  }
  EXPECT_GE(run, 10) << "the README's command blocks were not found";
  // What the commands wrote, where the README says they write it.
  EXPECT_TRUE(
      folder.Read("out/rules.txt").starts_with("The harbour office opens at eight in the morning"))
      << folder.Read("out/rules.txt");
  EXPECT_TRUE(folder.Read("out/paragraphs.txt").starts_with("The harbour office"));
  EXPECT_TRUE(folder.Read("out/columns-all.rtf").starts_with("{\\rtf"));
  EXPECT_TRUE(folder.Read("out/table.png").starts_with("\x89PNG"));
  EXPECT_NE(folder.Read("install/fontmap.dat").find("P052"), std::string::npos);
}

}  // namespace
