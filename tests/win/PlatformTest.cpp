/*
 * Tests small platform pieces: path splitting into drive, folder, name and extension, the per-user
 * temp folder under TMPDIR, scripted message boxes, the shell-open log, a manual clock source and
 * a settable platform version. The message boxes, the shell-open log, the clock source and the
 * platform version hold process-wide state. Each test therefore clears that state first or
 * restores it before it ends.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/win/Clock.h"
#include "platform/win/MessageBox.h"
#include "platform/win/PathSplit.h"
#include "platform/win/PlatformVersion.h"
#include "platform/win/ShellOpen.h"
#include "platform/win/TempFolder.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ScratchFolder.h"

namespace {

TEST(PathSplitTest, SplitsLinuxAndDrivePaths) {
  struct Case {
    const char* path;
    PathParts parts;
  };
  // The extension starts at the last dot of the last component, so "name.tar.gz" keeps "name.tar"
  // as its name. A dot in a folder, as in "/a.b/", gives no extension, and both slash and
  // backslash end a folder.
  const Case cases[] = {
      {"/opt/root/ACROBAT/plug_ins/Vesk.api", {"", "/opt/root/ACROBAT/plug_ins/", "Vesk", ".api"}},
      {"C:\\X\\ACROBAT\\PLUG_INS\\a.api", {"C:", "\\X\\ACROBAT\\PLUG_INS\\", "a", ".api"}},
      {"/a.b/c", {"", "/a.b/", "c", ""}},
      {"name.tar.gz", {"", "", "name.tar", ".gz"}},
      {"/folder/", {"", "/folder/", "", ""}},
      {"", {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    const PathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.drive, c.parts.drive) << c.path;
    EXPECT_EQ(parts.folder, c.parts.folder) << c.path;
    EXPECT_EQ(parts.name, c.parts.name) << c.path;
    EXPECT_EQ(parts.extension, c.parts.extension) << c.path;
  }
}

class TempFolderTest : public ::testing::Test {
 protected:
  // The expected folder is "vesk-" plus the user id, inside the scratch folder that TMPDIR points
  // at.
  std::string Expected() const { return scratch.File("vesk-" + std::to_string(getuid())); }

  ScratchFolder scratch;
  EnvScope temp{"TMPDIR", scratch.path().string()};
};

TEST_F(TempFolderTest, IsPrivateToTheUser) {
  // The answer ends in a slash, and the folder is made with owner-only access 0700.
  EXPECT_EQ(TempFolderPath(), Expected() + "/");
  struct stat info {};
  ASSERT_EQ(stat(Expected().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(TempFolderTest, RefusesALinkOrAnOpenFolder) {
  std::filesystem::create_directory(scratch.File("elsewhere"));
  // A link at the expected name is refused even when it leads to a real folder. A folder anyone
  // may write is refused too, and both give an empty path.
  std::filesystem::create_directory_symlink(scratch.File("elsewhere"), Expected());
  EXPECT_EQ(TempFolderPath(), "");
  std::filesystem::remove(Expected());
  mkdir(Expected().c_str(), 0777);
  // chmod follows mkdir because the umask can strip bits from the mode mkdir is given.
  chmod(Expected().c_str(), 0777);
  EXPECT_EQ(TempFolderPath(), "");
}

TEST(MessageBoxTest, AnswersFromTheScriptThenWithTheFirstButton) {
  ResetMessageBoxes();
  // A scripted answer serves only the next box. Later boxes answer with their first button, Yes
  // for YesNo and OK for Ok.
  ScriptMessageBoxAnswer(kIdNo);
  EXPECT_EQ(ShowMessageBox("Make continuous?", "Vesk", kMbYesNo | kMbIconQuestion), kIdNo);
  EXPECT_EQ(ShowMessageBox("Again?", "Vesk", kMbYesNo), kIdYes);
  EXPECT_EQ(ShowMessageBox("Error loading annots!", "", kMbOk), kIdOk);
  ASSERT_EQ(MessageBoxLog().size(), 3u);
  EXPECT_EQ(MessageBoxLog()[0].text, "Make continuous?");
  EXPECT_EQ(MessageBoxLog()[0].style, kMbYesNo | kMbIconQuestion);
  EXPECT_EQ(MessageBoxLog()[2].answer, kIdOk);
  ResetMessageBoxes();
  EXPECT_TRUE(MessageBoxLog().empty());
}

TEST(ShellOpenTest, RecordsAndRunsNothing) {
  ScratchFolder scratch;
  scratch.Write("OnlineGuide.chm", "guide");
  ClearShellOpenLog();
  // The answer follows whether the file exists, both calls are logged, and the file's content is
  // left as it was.
  EXPECT_TRUE(ShellOpen("open", scratch.File("OnlineGuide.chm"), kShowDefault));
  EXPECT_FALSE(ShellOpen("open", scratch.File("missing.chm"), kShowDefault));
  ASSERT_EQ(ShellOpenLog().size(), 2u);
  EXPECT_EQ(ShellOpenLog()[0].verb, "open");
  EXPECT_EQ(ShellOpenLog()[0].file, scratch.File("OnlineGuide.chm"));
  EXPECT_EQ(ShellOpenLog()[0].show, kShowDefault);
  EXPECT_EQ(scratch.Read("OnlineGuide.chm"), "guide");
}

TEST(ClockTest, AManualClockMovesOnlyWhenSleptOn) {
  CManualClock clock;
  SetClockSource(&clock);
  const std::clock_t start = ClockTicks();
  // Only sleeping moves the manual clock. 500 plus 2600 ms gives 3.1 seconds of ticks, and
  // CurrentTime counts whole seconds from zero, so it is 3.
  SleepMilliseconds(500);
  SleepMilliseconds(2600);
  EXPECT_EQ(clock.SleptMilliseconds(), 3100u);
  EXPECT_EQ(ClockTicks() - start, static_cast<std::clock_t>(3.1 * CLOCKS_PER_SEC));
  EXPECT_EQ(CurrentTime(), 3);
  SetClockSource(nullptr);
  EXPECT_GT(CurrentTime(), 1000000000) << "the real clock is back";
}

TEST(PlatformVersionTest, IsASetting) {
  // The version is process-wide, so the saved one is put back after a new version is shown to read
  // back exactly.
  const PlatformVersion saved = GetPlatformVersion();
  EXPECT_GE(saved.major, 4u);
  SetPlatformVersion({3, 51});
  EXPECT_EQ(GetPlatformVersion().major, 3u);
  EXPECT_EQ(GetPlatformVersion().minor, 51u);
  SetPlatformVersion(saved);
}

}  // namespace
