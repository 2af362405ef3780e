/*
 * Checks the save-file dialog as it plays scripted file choices against a scratch folder. The
 * checks cover how a chosen name becomes a path, using the default extension and the initial
 * folder, which filter indexes are taken, and the prompt before replacing a file. They also cover
 * names refused with the system's reason while the dialog waits for the next name, and the request
 * recorded when no answer fits. Each run consumes one answer queued under kFileDialogAnswer. The
 * last test parses the text form of answers into steps.
 */
#include <limits.h>
#include <unistd.h>

#include <filesystem>

#include "tests/mfc/ClassLibraryFixture.h"
#include "tests/support/ScratchFolder.h"

namespace {

using FileDialogTest = ClassLibraryTest;

// Description and pattern pairs ending with "||"; there are three filters, so indexes 1 to 3 are
// taken and 4 is refused.
constexpr const char* kFilter =
    "ANSI Text (*.txt)|*.txt|OEM Text (*.txt)|*.txt|Rich Text Format (*.rtf)|*.rtf||";

TEST_F(FileDialogTest, SaveDialogAnswersThePathAndTheFilterIndex) {
  ScratchFolder folder;
  folder.Write("taken.txt", "old");
  struct Case {
    const char* what;
    std::vector<DialogStep> steps;
    int declineOverwrite;  // message box answers scripted first
    std::intptr_t result;
    std::string path;
    int filterIndex;
  };
  // A bare name joins the initial folder and gets "txt", while a full path keeps its folder and
  // extension. A refused index, or Cancel before the ChooseFile step, leaves the path empty and
  // the index at 1. With No scripted, "taken" is declined and the next name is used. With no
  // scripted answer, the replace prompt is accepted.
  const Case cases[] = {
      {"a name in the initial folder gets the default extension",
       {DialogStep::ChooseFile("report", 2)},
       0,
       kIdDialogOk,
       folder.File("report.txt"),
       2},
      {"a full path with its own extension",
       {DialogStep::ChooseFile("/elsewhere/a.rtf", 3)},
       0,
       kIdDialogOk,
       "/elsewhere/a.rtf",
       3},
      {"a filter index the dialog does not offer",
       {DialogStep::ChooseFile("a.txt", 4)},
       0,
       kIdDialogCancel,
       "",
       1},
      {"the Cancel button",
       {DialogStep::Click(kIdDialogCancel), DialogStep::ChooseFile("a", 1)},
       0,
       kIdDialogCancel,
       "",
       1},
      {"replacing a file declined, then another name",
       {DialogStep::ChooseFile("taken", 1), DialogStep::ChooseFile("fresh", 1)},
       1,
       kIdDialogOk,
       folder.File("fresh.txt"),
       1},
      {"replacing a file accepted",
       {DialogStep::ChooseFile("taken.txt", 1)},
       0,
       kIdDialogOk,
       folder.File("taken.txt"),
       1},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the count after the loop covers only the last case.
    ResetMessageBoxes();
    // Queued before the run so the replace prompt for "taken" finds the No.
    if (c.declineOverwrite != 0) ScriptMessageBoxAnswer(kIdNo);
    ScriptDialogAnswer({kFileDialogAnswer, c.steps});
    // false makes a save dialog, recorded as open false in the last test.
    CFileDialog dialog(false, "txt", "Sample",
                       kFileOverwritePrompt | kFileHideReadOnly | kFileNoChangeDir, kFilter);
    dialog.SetInitialFolder(folder.path().string());
    EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
    EXPECT_EQ(dialog.PathName(), c.path) << c.what;
    EXPECT_EQ(dialog.FilterIndex(), c.filterIndex) << c.what;
  }
  EXPECT_EQ(MessageBoxLog().size(), 1u);  // the last case asked before replacing
}

// Names the system cannot take, and names of folders, are refused with the reason; the dialog
// stays up and takes the answer's next name.
TEST_F(FileDialogTest, ANameThatCannotBeAFileIsRefusedWithTheReason) {
  ScratchFolder folder;
  // A link named loop.txt that points at itself, so resolving it never ends.
  ASSERT_EQ(symlink("loop.txt", folder.File("loop.txt").c_str()), 0);
  std::filesystem::create_directory(folder.path() / "sub");
  std::string deep = folder.path().string();
  while (deep.size() <= PATH_MAX) deep += "/folder";
  const struct {
    const char* what;
    std::string chosen;
    std::string reason;
  } cases[] = {
      {"a name longer than 255 bytes", std::string(256, 'n'), "File name too long"},
      {"a path longer than the system's", deep + "/a.txt", "File name too long"},
      {"a link to itself", "loop.txt", "Too many levels of symbolic links"},
      {"a folder's own name", folder.File("sub") + "/.", "it names no file"},
      {"its parent's name", folder.File("sub") + "/..", "it names no file"},
      {"no name after the folder", folder.File("sub") + "/", "it names no file"},
      {"the initial folder", ".", "it names no file"},
      {"its parent", "..", "it names no file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptDialogAnswer({kFileDialogAnswer,
                        {DialogStep::ChooseFile(c.chosen, 1), DialogStep::ChooseFile("fresh", 1)}});
    CFileDialog dialog(false, "txt", "Sample",
                       kFileOverwritePrompt | kFileHideReadOnly | kFileNoChangeDir, kFilter);
    dialog.SetInitialFolder(folder.path().string());
    EXPECT_EQ(dialog.DoModal(), kIdDialogOk);
    EXPECT_EQ(dialog.PathName(), folder.File("fresh.txt"));
    // Each refusal goes to the problem list rather than a message box, as the check after the loop
    // confirms.
    EXPECT_EQ(TakeDialogProblems(),
              std::vector<std::string>{"the file dialog refused " + c.chosen + ": " + c.reason});
  }
  EXPECT_TRUE(MessageBoxLog().empty());
}

TEST_F(FileDialogTest, WithoutAnAnswerItCancelsAndTheRequestIsRecorded) {
  // The answer names the fields template, so the file dialog leaves it queued and ends with
  // Cancel.
  ScriptDialogAnswer(
      {kFieldsDialog, {DialogStep::Click(kIdDialogOk)}});  // not meant for a file dialog
  CFileDialog dialog(false, "txt", "Sample", kFileOverwritePrompt, kFilter);
  dialog.SetInitialFolder("/out");
  EXPECT_EQ(dialog.DoModal(), kIdDialogCancel);
  EXPECT_EQ(WaitingDialogAnswers(), 1u);
  ASSERT_EQ(FileDialogLog().size(), 1u);
  const FileDialogRequest& request = FileDialogLog()[0];
  EXPECT_FALSE(request.open);
  EXPECT_EQ(request.defaultExtension, "txt");
  EXPECT_EQ(request.fileName, "Sample");
  EXPECT_EQ(request.filter, kFilter);
  EXPECT_EQ(request.initialFolder, "/out");
  EXPECT_EQ(request.flags, kFileOverwritePrompt);
}

TEST(DialogAnswerTextTest, ParsesTheAnswerCommands) {
  struct Case {
    const char* text;
    bool parses;
    unsigned dialog;
    std::vector<DialogStep> steps;
  };
  // A "141:" prefix picks the dialog, and without one the answer is for any dialog. "file" answers
  // go to the file dialog and take the rest of the line, spaces included, as the path. A colon
  // inside a value is no prefix, and blanks or a trailing ";" are allowed. Missing or extra
  // operands, an unknown command or key, a negative index, or an id too large all fail.
  const Case cases[] = {
      {"141: set 1805 7; click 1",
       true,
       141,
       {DialogStep::SetText(1805, "7"), DialogStep::Click(1)}},
      {"click 2", true, kAnyDialog, {DialogStep::Click(2)}},
      {"set 1805 12:30 ; key escape;",
       true,
       kAnyDialog,
       {DialogStep::SetText(1805, "12:30"), DialogStep::Key(kKeyEscape)}},
      {"select 40 2; key return",
       true,
       kAnyDialog,
       {DialogStep::Select(40, 2), DialogStep::Key(kKeyReturn)}},
      {"file 2 /tmp/out file.txt",
       true,
       kFileDialogAnswer,
       {DialogStep::ChooseFile("/tmp/out file.txt", 2)}},
      {"", true, kAnyDialog, {}},
      {"click", false, 0, {}},
      {"click x", false, 0, {}},
      {"click 1 2", false, 0, {}},
      {"jump 3", false, 0, {}},
      {"key space", false, 0, {}},
      {"select 40 -1", false, 0, {}},
      {"file 1", false, 0, {}},
      {"click 99999999999", false, 0, {}},
  };
  for (const Case& c : cases) {
    const std::optional<DialogAnswer> answer = ParseDialogAnswer(c.text);
    ASSERT_EQ(answer.has_value(), c.parses) << c.text;
    if (!answer) continue;
    EXPECT_EQ(answer->dialog, c.dialog) << c.text;
    ASSERT_EQ(answer->steps.size(), c.steps.size()) << c.text;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(answer->steps[i].action, c.steps[i].action) << c.text;
      EXPECT_EQ(answer->steps[i].control, c.steps[i].control) << c.text;
      EXPECT_EQ(answer->steps[i].text, c.steps[i].text) << c.text;
    }
  }
}

}  // namespace
