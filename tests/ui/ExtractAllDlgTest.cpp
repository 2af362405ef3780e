/*
 * Tests the Extract All dialog and the runner around it. CorrectPageRange turns a shown 1-based
 * From/To into a 0-based range inside the document, and CExtractAllDlg is driven by scripted
 * steps. RunExtractAllDialog writes the chosen range, range mode and destination into the gExtract
 * globals, and only when the dialog is accepted. The fixture saves those globals when it is built
 * and restores them, together with gShowPreferences, in TearDown, so tests can change them freely.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/mfc/DialogDriver.h"
#include "platform/win/MessageBox.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowSystem.h"
#include "plugin/extract/ExtractAllChoice.h"
#include "resources/VeskResources.h"
#include "tests/support/DialogFixture.h"
#include "tests/win/AnsiSetting.h"
#include "ui/ExtractAllDlg.h"
#include "ui/PreferencesCommand.h"

namespace {

constexpr unsigned kAll = 1801, kCurrent = 1802, kPages = 1803, kFrom = 1805, kTo = 1807,
                   kClipboard = 1809, kFile = 1810, kPreferences = 1811;

class ExtractAllDlgTest : public DialogFixture {
 protected:
  ExtractAllDlgTest() : DialogFixture(VeskModule()) {}
  void TearDown() override {
    gExtractFromPage = saved_[0];
    gExtractToPage = saved_[1];
    gExtractRangeMode = saved_[2];
    gExtractToFile = saved_[3];
    gShowPreferences = nullptr;
    DialogFixture::TearDown();
  }

  // Walks the change log from its end, so the value returned is the last one the control's
  // property was given; a property that never changed gives "(none)".
  std::string LastShown(unsigned id, const std::string& property) {
    const auto& log = changes.Changes();
    const auto it = std::find_if(log.rbegin(), log.rend(), [&](const ControlChange& change) {
      return change.id == id && change.property == property;
    });
    return it != log.rend() ? it->value : "(none)";
  }

 private:
  // Initialised as each fixture is built, before the test body runs, so TearDown restores the
  // values every test started from.
  const int saved_[4] = {gExtractFromPage, gExtractToPage, gExtractRangeMode, gExtractToFile};
};

TEST(PageRangeTest, CorrectsTheShownRangeIntoTheDocument) {
  struct Case {
    int pageCount, from, to;
    int first, last;  // 0-based
  };
  // Reversed ranges are swapped and both ends are kept inside the document before being made
  // 0-based: 7..3 becomes 3..7, hence 2..6; -4..0 becomes 1..1, hence 0..0; 11..12 becomes 10..10,
  // hence 9..9; with no pages both ends come out as -1.
  const Case cases[] = {
      {10, 7, 3, 2, 6},   {10, 0, 5, 0, 4}, {10, 3, 99, 2, 9}, {10, -4, 0, 0, 0},
      {10, 11, 12, 9, 9}, {10, 5, 5, 4, 4}, {1, 1, 1, 0, 0},   {0, 1, 1, -1, -1},
  };
  for (const Case& c : cases) {
    int first = c.from, last = c.to;
    CorrectPageRange(c.pageCount, first, last);
    EXPECT_EQ(first, c.first) << c.pageCount << " pages, " << c.from << ".." << c.to;
    EXPECT_EQ(last, c.last) << c.pageCount << " pages, " << c.from << ".." << c.to;
  }
}

// Ten pages, the fifth one shown; the globals start from values no run would choose.
TEST_F(ExtractAllDlgTest, TheRunnerKeepsTheDialogsChoices) {
  struct Case {
    const char* what;
    int mode, toFile;  // remembered from the last run
    std::vector<DialogStep> steps;
    bool ok;
    int from, to, newMode, newToFile;
  };
  const auto Ok = DialogStep::Click(kIdDialogOk);
  // clang-format off
  const Case cases[] = {
      {"From 7 and To 3 are swapped",
       2,
       1,
       {DialogStep::SetText(kFrom, "7"), DialogStep::SetText(kTo, "3"), Ok},
       true,
       2,
       6,
       2,
       1},
      {"From 0 and To 99 are clamped",
       0,
       1,
       {DialogStep::Click(kPages), DialogStep::SetText(kFrom, "0"), DialogStep::SetText(kTo, "99"), Ok},
       true,
       0,
       9,
       2,
       1},
      {"all pages", 2, 1, {DialogStep::SetText(kFrom, "3"), DialogStep::Click(kAll), Ok}, true, 0, 9, 0, 1},
      {"the current page", 0, 1, {DialogStep::Click(kCurrent), Ok}, true, 4, 4, 1, 1},
      {"the clipboard", 1, 1, {DialogStep::Click(kClipboard), Ok}, true, 4, 4, 1, 0},
      {"a file", 0, 0, {DialogStep::Click(kFile), Ok}, true, 0, 9, 0, 1},
      {"the From field is closed in mode 0", 0, 1, {DialogStep::SetText(kFrom, "3"), Ok}, true, 0, 9, 0, 1},
      {"Cancel",
       0,
       1,
       {DialogStep::Click(kPages), DialogStep::SetText(kFrom, "4"), DialogStep::Click(kIdDialogCancel)},
       false,
       -7,
       -8,
       0,
       1},
      {"Escape", 2, 0, {DialogStep::Click(kFile), DialogStep::Key(kKeyEscape)}, false, -7, -8, 2, 0},
      {"no answer", 1, 1, {}, false, -7, -8, 1, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The range globals start from values no run sets, so the cases that are not accepted show
    // them untouched at -7 and -8.
    gExtractFromPage = -7;
    gExtractToPage = -8;
    gExtractRangeMode = c.mode;
    gExtractToFile = c.toFile;
    // The "no answer" case scripts nothing, and the run is then expected to return false.
    if (!c.steps.empty()) ScriptDialogAnswer({CExtractAllDlg::kTemplateId, c.steps});
    // Ten pages with index 4 current: the current-page and clipboard cases yield 4..4, while all
    // pages, a file and the closed From field yield 0..9.
    EXPECT_EQ(RunExtractAllDialog(10, 4), c.ok) << c.what;
    EXPECT_EQ(gExtractFromPage, c.from) << c.what;
    EXPECT_EQ(gExtractToPage, c.to) << c.what;
    EXPECT_EQ(gExtractRangeMode, c.newMode) << c.what;
    EXPECT_EQ(gExtractToFile, c.newToFile) << c.what;
  }
}

TEST_F(ExtractAllDlgTest, RangeModeStartsAtAllPagesAndMode2ReopensOnTheWholeDocument) {
  // Checked before the test changes anything, so this is the value the global holds when the
  // fixture is built.
  EXPECT_EQ(gExtractRangeMode, kRangeAllPages);
  gExtractRangeMode = kRangeFromTo;
  ScriptDialogAnswer({CExtractAllDlg::kTemplateId,
                      {DialogStep::SetText(kFrom, "3"), DialogStep::SetText(kTo, "4"),
                       DialogStep::Click(kIdDialogOk)}});
  ASSERT_TRUE(RunExtractAllDialog(10, 4));
  EXPECT_EQ(gExtractFromPage, 2);
  // Only the second run's changes stay in the log. With no answer scripted it is not accepted, yet
  // it shows From 1 and To 10 with From enabled, rather than the 3..4 chosen before.
  changes.Clear();
  EXPECT_FALSE(RunExtractAllDialog(10, 4));
  EXPECT_EQ(LastShown(kFrom, "text"), "1");
  EXPECT_EQ(LastShown(kTo, "text"), "10");
  EXPECT_EQ(LastShown(kFrom, "enabled"), "1");
}

TEST_F(ExtractAllDlgTest, ARangeClickCorrectsTheShownRangeAtOnce) {
  CExtractAllDlg dialog(10, 4, kRangeFromTo, kExtractToFile);
  // 12 and -3 are swapped and clamped as soon as the range radio is clicked, so the fields show 1
  // and 10 even though the dialog is never accepted.
  ScriptDialogAnswer({CExtractAllDlg::kTemplateId,
                      {DialogStep::SetText(kFrom, "12"), DialogStep::SetText(kTo, "-3"),
                       DialogStep::Click(kPages)}});
  EXPECT_EQ(dialog.DoModal(), kIdDialogCancel);
  EXPECT_EQ(LastShown(kFrom, "text"), "1");
  EXPECT_EQ(LastShown(kTo, "text"), "10");
}

TEST_F(ExtractAllDlgTest, ANonIntegerPageKeepsTheDialogOpen) {
  CExtractAllDlg dialog(10, 4, kRangeFromTo, kExtractToFile);
  // The first OK meets a non-number, shows one message box and leaves the dialog open; the second
  // OK accepts From 2, which is read back 0-based as 1.
  ScriptDialogAnswer({CExtractAllDlg::kTemplateId,
                      {DialogStep::SetText(kFrom, "two"), DialogStep::Click(kIdDialogOk),
                       DialogStep::SetText(kFrom, "2"), DialogStep::Click(kIdDialogOk)}});
  EXPECT_EQ(dialog.DoModal(), kIdDialogOk);
  EXPECT_EQ(MessageBoxLog().size(), 1u);
  EXPECT_EQ(dialog.FirstPage(), 1);
  EXPECT_EQ(dialog.LastPage(), 9);
}

TEST_F(ExtractAllDlgTest, PreferencesButtonRunsTheCommandAndTheDialogStaysOpen) {
  // Static so the captureless lambda below can count without a capture; the null command must do
  // nothing, so one call in all is expected.
  static int calls;
  calls = 0;
  for (PreferencesCommand command :
       {PreferencesCommand(nullptr), PreferencesCommand([](void*) { ++calls; })}) {
    gShowPreferences = command;
    CExtractAllDlg dialog(10, 4, kRangeAllPages, kExtractToFile);
    ScriptDialogAnswer({CExtractAllDlg::kTemplateId,
                        {DialogStep::Click(kPreferences), DialogStep::Click(kIdDialogOk)}});
    EXPECT_EQ(dialog.DoModal(), kIdDialogOk);
  }
  EXPECT_EQ(calls, 1);
}

TEST_F(ExtractAllDlgTest, BothLanguagesFillInTheCountsAndGroupTheRadios) {
  // Holds the ANSI setting for both passes of the loop, so each language's texts are built under
  // it.
  const AnsiSetting japanese("932");
  for (LanguageId language : {kLangEnglish, kLangJapanese}) {
    SetResourceLanguage(language);
    CExtractAllDlg dialog(12, 6, kRangeCurrentPage, kExtractToClipboard);
    ASSERT_TRUE(dialog.Create());
    const std::string all = dialog.Item(kAll).Text();
    const std::string current = dialog.Item(kCurrent).Text();
    EXPECT_NE(all.find("12"), std::string::npos) << language << ": " << all;
    // Page index 6 is shown 1-based, so the current-page radio's text must contain 7.
    EXPECT_NE(current.find("7"), std::string::npos) << language << ": " << current;
    EXPECT_EQ(all.find('?'), std::string::npos)
        << language;  // every character has its code page byte
    // The three range radios form one group and the two destination radios another.
    EXPECT_EQ(RadioGroupOf(dialog.Item(kAll).Handle()).size(), 3u) << language;
    EXPECT_EQ(RadioGroupOf(dialog.Item(kFile).Handle()).size(), 2u) << language;
    EXPECT_EQ(CButtonControl(dialog.Item(kCurrent).Handle()).Check(), 1) << language;
    EXPECT_EQ(CButtonControl(dialog.Item(kClipboard).Handle()).Check(), 1) << language;
    EXPECT_FALSE(dialog.Item(kFrom).IsEnabled()) << language;
    EXPECT_EQ(dialog.Item(kFrom).Text(), "7") << language;
  }
}

}  // namespace
