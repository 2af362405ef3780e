/*
 * Tests the folder chooser built on the file dialog. Scripted folder choices and clicks decide
 * three things: the chooser's result, the folder it answers and the current directory left
 * afterwards. A Show step prints the controls the dialog shows to stdout, where the second test
 * checks them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/mfc/DialogDriver.h"
#include "platform/win/WindowSystem.h"
#include "tests/support/ScratchFolder.h"
#include "ui/DirDialog.h"

namespace {

// The chooser answers the folder browsed to; the current directory is put back unless kept.
TEST(DirDialogTest, AnswersTheFolderAndRestoresTheCurrentDirectory) {
  ScratchFolder folder;
  // A nested folder to browse into, a and then b, from the start folder.
  std::filesystem::create_directories(folder.path() / "a" / "b");
  const std::string start = folder.path().string();
  const std::string target = (folder.path() / "a" / "b").string();
  struct Case {
    const char* what;
    std::vector<DialogStep> steps;
    bool keep;
    std::intptr_t result;
    std::string chosen, after;
  };
  // clang-format off
  const Case cases[] = {
      {"OK", {DialogStep::ChooseFolder("a"), DialogStep::ChooseFolder("b"), DialogStep::Click(kIdDialogOk)}, false,
       kIdDialogOk, target, start},
      {"Cancel", {DialogStep::ChooseFolder("a"), DialogStep::Click(kIdDialogCancel)}, false, kIdDialogCancel, "", start},
      {"OK keeping the folder", {DialogStep::ChooseFolder(target), DialogStep::Click(kIdDialogOk)}, true, kIdDialogOk,
       target, target},
      {"no answer", {}, false, kIdDialogCancel, "", start},
  };
  // clang-format on
  const std::filesystem::path saved = std::filesystem::current_path();
  // Each case starts from the scratch folder, so a folder kept by an earlier case does not carry
  // over.
  for (const Case& c : cases) {
    std::filesystem::current_path(start);
    // With no steps nothing is scripted, and the chooser answers Cancel with no folder.
    if (!c.steps.empty()) ScriptDialogAnswer({kFileDialogAnswer, c.steps});
    CDirDialog chooser("Output Folder", folder.path().string(), c.keep);
    EXPECT_EQ(chooser.DoModal(), c.result) << c.what;
    EXPECT_EQ(chooser.Folder(), c.chosen) << c.what;
    // Only the case that keeps the folder leaves the current directory at the target.
    EXPECT_EQ(std::filesystem::current_path().string(), c.after) << c.what;
  }
  // Restores the test's own directory while the scratch folder still exists.
  std::filesystem::current_path(saved);
  // No window outlives the choosers.
  EXPECT_EQ(WindowCount(), 0u);
}

// Only the folder controls show, moved to the left edge, with the caller's title.
TEST(DirDialogTest, ShowsOnlyTheFolderControls) {
  ScratchFolder folder;
  const std::filesystem::path saved = std::filesystem::current_path();
  ScriptDialogAnswer({kFileDialogAnswer, {DialogStep::Show(), DialogStep::Click(kIdDialogCancel)}});
  // The Show step prints the dialog and its controls to stdout, which is captured here.
  testing::internal::CaptureStdout();
  CDirDialog chooser("Output Folder", folder.path().string(), false);
  chooser.DoModal();
  const std::string shown = testing::internal::GetCapturedStdout();
  // rfind from 0 checks that the output begins with the title line.
  EXPECT_EQ(shown.rfind("dialog \"Output Folder\"\n", 0), 0u) << shown;
  for (const char* line : {"  1152 EDIT \"foo\" hidden\n", "  1120 COMBOBOX \"\" hidden\n",
                           "  1136 COMBOBOX \"\" hidden\n", "  1088 STATIC \""})
    EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
  EXPECT_NE(shown.find("  1088 STATIC \"" + folder.path().string() + "\"\n"), std::string::npos)
      << shown;
  // Without keep, the current directory is as it was.
  EXPECT_EQ(std::filesystem::current_path(), saved);
}

}  // namespace
