/*
 * Tests the about box and the splash dissolve. One test registers files against resource modules
 * and checks which build number ReadVersionInfo gives for each path. Another scripts an OK click
 * and compares the texts the dialog set with the fields filled in beforehand. The dissolve tests
 * check the block grid a size yields. They also check that a shuffle covers each pixel once in a
 * new order, and that running the dissolve sleeps about half a second on a manual clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "platform/mfc/DialogDriver.h"
#include "platform/win/Clock.h"
#include "platform/win/FileVersionInfo.h"
#include "platform/win/WindowSystem.h"
#include "resources/VeskResources.h"
#include "tests/support/ScratchFolder.h"
#include "ui/AboutProductDlg.h"
#include "ui/SplashDissolve.h"

namespace {

TEST(AboutBoxTest, TheBuildNumberIsTheModuleFilesVersion) {
  ScratchFolder folder;
  // All three files exist, but only the first two get modules, so plain.api has none.
  for (const char* name : {"plugin.api", "japanese.api", "plain.api"}) folder.Write(name, "");
  static const CResourceModule japanese = [] {  // registered for the rest of the process
    CResourceModule module;
    module.Add(
        kResVersion, ResourceId(1), kLangJapanese,
        VersionBlock{
            {2, 0, 0, 0}, {2, 0, 0, 0}, {{"\\StringFileInfo\\041104B0\\FileVersion", "2.0"}}});
    return module;
  }();
  RegisterModuleFile(folder.File("plugin.api"), VeskModule());
  RegisterModuleFile(folder.File("japanese.api"), &japanese);
  const std::pair<std::string, const char*> cases[] = {
      {folder.File("plugin.api"), "1.0.0"},
      {folder.path().string() + "/./plugin.api", "1.0.0"},  // however the path is written
      {folder.File("japanese.api"), "?.??.???"},            // no US-English table
      {folder.File("plain.api"), "?.??.???"},               // no version block
      {folder.File("missing.api"), "?.??.???"},
  };
  for (const auto& [path, build] : cases) {
    CAboutProductDlg about;
    // Any non-empty path reads as success, even a missing file, which then gets the placeholder.
    EXPECT_TRUE(about.ReadVersionInfo(path.c_str())) << path;
    EXPECT_EQ(about.buildNumber, build) << path;
  }
  CAboutProductDlg about;
  // A null or empty path fails and leaves the build number empty.
  EXPECT_FALSE(about.ReadVersionInfo(nullptr));
  EXPECT_FALSE(about.ReadVersionInfo(""));
  EXPECT_EQ(about.buildNumber, "");
}

TEST(AboutBoxTest, ShowsTheProductTheVersionAndTheBuild) {
  // Recording starts before the dialog runs, so every text it sets is seen.
  const CControlChangeRecording changes;
  SetDialogResources(VeskModule());
  ScriptDialogAnswer({CAboutProductDlg::kTemplateId, {DialogStep::Click(kIdDialogOk)}});
  CAboutProductDlg about;
  about.productName = "Vesk";
  about.version = "1.0.0";
  about.buildNumber = "1.0.0.7";
  EXPECT_EQ(about.DoModal(), kIdDialogOk);
  std::set<std::pair<unsigned, std::string>> texts;
  for (const ControlChange& change : changes.Changes()) {
    // A set ignores order and repeats; id 0 is the one given the caption.
    if (change.property == "text") texts.emplace(change.id, change.value);
  }
  const std::set<std::pair<unsigned, std::string>> expected = {
      {0, "About Vesk"}, {1064, "Vesk"}, {1065, "1.0.0"}, {1066, "1.0.0.7"}};
  EXPECT_EQ(texts, expected);
  // Resets the dialog resources so later tests do not find them.
  SetDialogResources(nullptr);
}

TEST(SplashDissolveTest, BlocksCoverThePictureOnce) {
  // The blocks are 5 pixels square. 123 wide gives 25 columns, the last at x 120 and 3 wide. 47
  // high gives 10 rows, the last 2 high.
  const std::vector<DissolveBlock> blocks = DissolveBlocks(123, 47);
  ASSERT_EQ(blocks.size(), 250u);  // 25 columns of 10 rows
  EXPECT_EQ(blocks[1].y, 5);       // rows ascend inside a column
  // Index 10 is the top block of the second column, since each column holds 10 rows.
  EXPECT_EQ(blocks[10].x, 5);
  EXPECT_EQ(blocks.back().x, 120);
  EXPECT_EQ(blocks.back().width, 3);
  EXPECT_EQ(blocks.back().height, 2);
  // Index 9 is the bottom block of the first column: full width, 2 rows high.
  EXPECT_EQ(blocks[9].width, 5);
  EXPECT_EQ(blocks[9].height, 2);

  std::vector<DissolveBlock> shuffled = blocks;
  ShuffleBlocks(shuffled, 42);
  // One counter per pixel, row by row. Each block adds 1 to the pixels it covers, so any gap or
  // overlap leaves a count other than 1.
  std::vector<int> covered(123 * 47, 0);
  for (const DissolveBlock& b : shuffled) {
    for (int y = b.y; y < b.y + b.height; ++y)
      for (int x = b.x; x < b.x + b.width; ++x) ++covered[y * 123 + x];
  }
  EXPECT_TRUE(std::all_of(covered.begin(), covered.end(), [](int n) { return n == 1; }));
  // The shuffle with seed 42 must move at least one block.
  EXPECT_FALSE(std::equal(
      blocks.begin(), blocks.end(), shuffled.begin(),
      [](const DissolveBlock& a, const DissolveBlock& b) { return a.x == b.x && a.y == b.y; }));

  // A zero or negative side yields no blocks.
  for (const auto& [width, height] : {std::pair{0, 47}, std::pair{123, 0}, std::pair{-5, 5}})
    EXPECT_TRUE(DissolveBlocks(width, height).empty()) << width << " x " << height;
}

TEST(SplashDissolveTest, TheDissolveTakesAboutHalfASecondOfTheClock) {
  CManualClock clock;
  // The manual clock adds up sleeps instead of waiting; the source is reset to nullptr at the end.
  SetClockSource(&clock);
  for (const auto& [width, height] : {std::pair{123, 47}, std::pair{3, 3}, std::pair{640, 480}}) {
    const std::uint64_t start = clock.SleptMilliseconds();
    std::size_t copied = 0;
    RunDissolve(DissolveBlocks(width, height), [&](const DissolveBlock&) { ++copied; });
    EXPECT_EQ(copied, DissolveBlocks(width, height).size());
    // Whatever the block count, from 3 x 3 to 640 x 480, the total sleep is 499 or 500 ms.
    EXPECT_GE(clock.SleptMilliseconds() - start, 499u) << width << " x " << height;
    EXPECT_LE(clock.SleptMilliseconds() - start, 500u) << width << " x " << height;
  }
  SetClockSource(nullptr);
}

}  // namespace
