/*
 * Tests the preferences property sheet by scripting its pages, buttons and nested colour and file
 * dialogs, then checking what it stores. Run builds a CPrefSheet over the given values with a
 * store callback that appends to stored. It replays one answer for the sheet and an optional one
 * for a dialog the sheet opens, stores on OK and records the help tip. Controls are then checked
 * through the change log with LastShown, or through the text that Show steps print to stdout.
 * FirstStart gives the values of a first start, which most cases begin from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/mfc/ColorDialog.h"
#include "platform/mfc/DialogDriver.h"
#include "platform/mfc/FileDialog.h"
#include "platform/win/MessageBox.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/PopupMenu.h"
#include "platform/win/WindowSystem.h"
#include "resources/VeskResources.h"
#include "tests/support/DialogFixture.h"
#include "tests/support/ScratchFolder.h"
#include "ui/PrefSheet.h"

namespace {

// Tab indexes of the sheet's pages, as ShowPage selects them.
constexpr int kGeneral = 0, kZones = 1, kRTF = 2, kPlainText = 3;
constexpr unsigned kOutputDir = 1201, kBrowse = 1200, kLanguage = 1206, kHighlight = 1208;
constexpr unsigned kSwatch = 1303, kReset = 1304, kChooseColor = 1308, kSettingsFor = 1309;
constexpr unsigned kResolution = 1114, kDpi = 1119, kWrap = 1600, kWrapWidth = 1601,
                   kFontName = 1402, kSubstitute = 1614;

// The values of a first start.
PreferenceValues FirstStart() {
  PreferenceValues v;
  v.outputDir = "/opt/vesk";
  v.highlightText = 1;
  v.confirmContinuousZones = 1;
  v.saveZones = 1;
  v.textColor = 0x8000;
  v.tableColor = 0x800000;
  v.graphicColor = 0x808000;
  v.customRes = 72;
  v.colorDepth = 3;
  // -1 sets every bit, so first-start formats tick all RTF boxes and also set bits beyond those
  // the boxes show.
  v.charFormat = -1;
  v.paraFormat = -1;
  v.wrapWidth = 255;
  v.superQualifier = 1;
  return v;
}

DialogStep ShowPage(int page) { return DialogStep::Select(kIdSheetTabs, page); }

class PrefSheetTest : public DialogFixture {
 protected:
  PrefSheetTest() : DialogFixture(VeskModule()) {}

  // Runs the sheet over the values with the answer, then the answer for a dialog the sheet opens;
  // each store is kept.
  std::intptr_t Run(const PreferenceValues& values, std::vector<DialogStep> steps,
                    DialogAnswer nested = {}) {
    // The sheet's answer is queued first, so a dialog the sheet opens takes the nested answer.
    ScriptDialogAnswer({kAnyDialog, std::move(steps)});
    if (!nested.steps.empty()) ScriptDialogAnswer(std::move(nested));
    CPrefSheet sheet("Vesk Preferences", nullptr, 0, values,
                     [this](const PreferenceValues& v) { stored.push_back(v); });
    const std::intptr_t result = sheet.DoModal();
    // StorePreferences is called only after OK, so a cancelled run records only what Apply stored
    // during DoModal.
    if (result == kIdDialogOk) sheet.StorePreferences();
    // Read while the sheet still exists, so context-help tests can check the last tip shown.
    tip = sheet.Tip().TipText();
    return result;
  }

  std::string LastShown(unsigned id, const std::string& property) {
    const auto& log = changes.Changes();
    const auto it = std::find_if(log.rbegin(), log.rend(), [&](const ControlChange& change) {
      return change.id == id && change.property == property;
    });
    return it != log.rend() ? it->value : "(none)";
  }

  std::vector<PreferenceValues> stored;
  std::string tip;
};

TEST_F(PrefSheetTest, EachRtfBoxStoresItsOwnBit) {
  struct Case {
    unsigned box;
    std::int32_t charFormat, paraFormat;
  };
  // Pairs each box with the only bit it should set, in charFormat or paraFormat, when ticked from
  // all clear.
  const Case cases[] = {
      {1402, 0x04, 0}, {1403, 0x02, 0}, {1404, 0x01, 0}, {1405, 0x20, 0}, {1406, 0x10, 0},
      {1407, 0x08, 0}, {1408, 0, 0x01}, {1409, 0, 0x08}, {1410, 0, 0x04}, {1411, 0, 0x02},
  };
  // All bits clear, so one click ticks exactly one box.
  PreferenceValues none = FirstStart();
  none.charFormat = none.paraFormat = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    stored.clear();
    ASSERT_EQ(Run(none, {ShowPage(kRTF), DialogStep::Click(c.box), DialogStep::Click(kIdDialogOk)}),
              kIdDialogOk);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].charFormat, c.charFormat);
    EXPECT_EQ(stored[0].paraFormat, c.paraFormat);
  }
  // From every bit set, clearing all ten boxes also clears the bits they do not show.
  std::vector<DialogStep> clearAll = {ShowPage(kRTF)};
  for (const Case& c : cases) clearAll.push_back(DialogStep::Click(c.box));
  clearAll.push_back(DialogStep::Click(kIdDialogOk));
  stored.clear();
  ASSERT_EQ(Run(FirstStart(), clearAll), kIdDialogOk);
  EXPECT_EQ(stored[0].charFormat, 0);
  EXPECT_EQ(stored[0].paraFormat, 0);
}

TEST_F(PrefSheetTest, NumbersTypedOutOfRangeAreCorrectedWhenTheFieldIsLeftAndWhenStored) {
  // Each case gives the text typed, the page and edit it goes to, and what the edit must show once
  // corrected: 5000 becomes 1200, 5 becomes 12 and 0 gives 72 for the resolution, while the width
  // keeps within 2 and 1000.
  struct Case {
    const char* typed;
    int page;
    unsigned edit;
    std::string shown;
  };
  // The edits take digits only: letters leave the text as it was, and "-4" is typed as 4.
  const Case cases[] = {
      {"5000", kZones, kDpi, "1200"},
      {"0", kZones, kDpi, "72"},
      {"abc", kZones, kDpi, "72"},
      {"5", kZones, kDpi, "12"},
      {"-4", kZones, kDpi, "12"},
      {"1", kPlainText, kWrapWidth, "2"},
      {"2000", kPlainText, kWrapWidth, "1000"},
      {"", kPlainText, kWrapWidth, "2"},
  };
  PreferenceValues values = FirstStart();
  values.resSetting = 4;  // Custom, so the resolution can be typed
  values.wrap = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // With leave, the edit loses the focus and a Show prints the corrected text; without it, the
    // correction must still happen when the sheet stores.
    for (bool leave : {true, false}) {
      stored.clear();
      std::vector<DialogStep> steps = {ShowPage(c.page)};
      // Entry 2 of Settings for is the graphic type, whose custom resolution the dpi edit holds.
      if (c.edit == kDpi) steps.push_back(DialogStep::Select(kSettingsFor, 2));
      steps.push_back(DialogStep::SetText(c.edit, c.typed));
      if (leave) steps.push_back(DialogStep::Leave(c.edit));
      if (leave) steps.push_back(DialogStep::Show());
      steps.push_back(DialogStep::Click(kIdDialogOk));
      // Show steps print the controls to standard output, which is captured so the edit's line can
      // be found.
      testing::internal::CaptureStdout();
      ASSERT_EQ(Run(values, steps), kIdDialogOk);
      const std::string shown = testing::internal::GetCapturedStdout();
      if (leave) {
        EXPECT_NE(shown.find(std::to_string(c.edit) + " EDIT \"" + c.shown + "\""),
                  std::string::npos)
            << shown;
      }
      // Both runs must store the corrected number.
      EXPECT_EQ(c.edit == kDpi ? stored[0].customRes : stored[0].wrapWidth, std::stoi(c.shown));
    }
  }
}

TEST_F(PrefSheetTest, TheNumberEditsTakeDigitsOnly) {
  struct Case {
    int page;
    unsigned edit;
  };
  PreferenceValues values = FirstStart();
  values.resSetting = 4;  // Custom, so the resolution can be typed
  values.wrap = 1;
  for (const Case& c : {Case{kZones, kDpi}, Case{kPlainText, kWrapWidth}}) {
    SCOPED_TRACE(c.edit);
    stored.clear();
    std::vector<DialogStep> steps = {ShowPage(c.page)};
    if (c.edit == kDpi) steps.push_back(DialogStep::Select(kSettingsFor, 2));
    // The letters and the comma are dropped, leaving the digits 120.
    steps.push_back(DialogStep::SetText(c.edit, "1a2,b0x"));
    steps.push_back(DialogStep::Show());
    steps.push_back(DialogStep::Click(kIdDialogOk));
    testing::internal::CaptureStdout();
    ASSERT_EQ(Run(values, steps), kIdDialogOk);
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_NE(shown.find(std::to_string(c.edit) + " EDIT \"120\""), std::string::npos) << shown;
    EXPECT_EQ(c.edit == kDpi ? stored[0].customRes : stored[0].wrapWidth, 120);
  }
  // Keys typed after the box is ticked replace the width, which the tick selected; the letter is
  // refused. The largest widths show without a thousands separator.
  for (const auto& [keys, width] : {std::pair{"9X5", 95}, std::pair{"1000", 1000}}) {
    SCOPED_TRACE(keys);
    stored.clear();
    std::vector<DialogStep> steps = {ShowPage(kPlainText), DialogStep::Click(kWrap)};
    // Each character goes in as a separate key press, so the X is refused while the digits around
    // it are kept.
    for (const char* key = keys; *key != '\0'; ++key)
      steps.push_back(DialogStep::Key(static_cast<unsigned char>(*key)));
    steps.push_back(DialogStep::Leave(kWrapWidth));
    steps.push_back(DialogStep::Show());
    steps.push_back(DialogStep::Click(kIdDialogOk));
    testing::internal::CaptureStdout();
    ASSERT_EQ(Run(FirstStart(), steps), kIdDialogOk);
    const std::string shown = testing::internal::GetCapturedStdout();
    // The trailing newline makes sure the shown text is the number alone, with nothing after it.
    EXPECT_NE(shown.find("1601 EDIT \"" + std::to_string(width) + "\"\n"), std::string::npos)
        << shown;
    EXPECT_EQ(stored.at(0).wrapWidth, width);
  }
}

// The width and the substitute text get the focus with their text selected, to be typed over; the
// output folder gets it with the caret at the start of its text.
TEST_F(PrefSheetTest, EditsGetTheFocusWithTheirTextSelectedOrTheCaretAtTheStart) {
  PreferenceValues values = FirstStart();
  values.imageSubText = "[image]";
  testing::internal::CaptureStdout();
  Run(values, {DialogStep::SetText(kOutputDir, "/tmp/out"), DialogStep::Show(),
               DialogStep::Click(kOutputDir), DialogStep::Show(), ShowPage(kPlainText),
               DialogStep::Click(kWrap), DialogStep::Show(), DialogStep::Click(kSubstitute),
               DialogStep::Show(), DialogStep::Click(kIdDialogCancel)});
  std::istringstream shown(testing::internal::GetCapturedStdout());
  std::vector<std::string> edits;  // the lines of the three edits, one group per show
  for (std::string line; std::getline(shown, line);) {
    for (const char* edit : {"1201 EDIT", "1601 EDIT", "1615 EDIT"}) {
      if (line.find(edit) != std::string::npos) edits.push_back(line.substr(line.find(edit)));
    }
  }
  // Before the click the output folder shows no caret, and clicking it puts the caret at 0. Once
  // wrapping is ticked, the width is selected and keeps its selection later. The substitute text
  // stays disabled until its box is ticked and is then fully selected.
  EXPECT_EQ(edits, (std::vector<std::string>{
                       "1201 EDIT \"/tmp/out\"",  // typed, the caret after it, no focus
                       "1201 EDIT \"/tmp/out\" caret=0",
                       "1601 EDIT \"255\" selected=0..3",
                       "1615 EDIT \"[image]\" disabled",
                       "1601 EDIT \"255\" selected=0..3",
                       "1615 EDIT \"[image]\" selected=0..7",
                   }));
}

TEST_F(PrefSheetTest, SettingsForKeepsEachTypesColourAndApplyStoresThem) {
  // The colour chosen on entry 1 must land on tableColor alone, even after switching to entry 0
  // before Apply.
  ASSERT_EQ(Run(FirstStart(),
                {ShowPage(kZones), DialogStep::Select(kSettingsFor, 1),
                 DialogStep::Click(kChooseColor), DialogStep::Select(kSettingsFor, 0),
                 DialogStep::Click(kIdApplyNow), DialogStep::Click(kIdDialogCancel)},
                {kColorDialogAnswer, {DialogStep::ChooseColor(0x030201)}}),
            kIdDialogCancel);
  ASSERT_EQ(stored.size(), 1u);  // Apply stored; Cancel did not
  EXPECT_EQ(stored[0].tableColor, 0x030201);
  EXPECT_EQ(stored[0].textColor, 0x8000);
  EXPECT_EQ(stored[0].graphicColor, 0x808000);
  // The dialog came up on the table colour, solid colours only, its custom part closed.
  ASSERT_EQ(ColorDialogLog().size(), 1u);
  EXPECT_EQ(ColorDialogLog()[0].initial, 0x800000u);
  EXPECT_EQ(ColorDialogLog()[0].flags, kColorRgbInit | kColorSolidOnly);
}

TEST_F(PrefSheetTest, TheSwatchShowsTheColourOfTheShownType) {
  testing::internal::CaptureStdout();
  Run(FirstStart(),
      {ShowPage(kZones), DialogStep::Show(), DialogStep::Select(kSettingsFor, 2),
       DialogStep::Show(), DialogStep::Click(kChooseColor), DialogStep::Show(),
       DialogStep::Click(kIdDialogCancel)},
      {kColorDialogAnswer, {DialogStep::ChooseColor(0x0000FF)}});
  const std::string shown = testing::internal::GetCapturedStdout();
  const std::string swatch = std::to_string(kSwatch) + " BUTTON \"\" painted=";
  std::vector<std::string> colours;
  // Collects what follows painted= on each swatch line, up to the end of that line, giving one
  // colour per Show.
  for (auto at = shown.find(swatch); at != std::string::npos; at = shown.find(swatch, at + 1)) {
    const auto start = at + swatch.size();
    colours.push_back(shown.substr(start, shown.find('\n', start) - start));
  }
  // Entry 0 paints textColor 0x8000 as 0,128,0 and entry 2 paints graphicColor 0x808000 as
  // 0,128,128, low byte first; the chosen 0x0000FF then paints 255,0,0.
  EXPECT_EQ(colours, (std::vector<std::string>{"0,128,0", "0,128,128", "255,0,0"}));
}

TEST_F(PrefSheetTest, ResetOnGraphicRestoresOnlyTheGraphicSettings) {
  PreferenceValues values = FirstStart();
  values.textColor = 0x111111;
  values.textLayout = 1;
  values.tableColor = 0x222222;
  values.graphicColor = 0x333333;
  values.resSetting = 4;
  values.customRes = 300;
  values.colorDepth = 1;
  // Entry 2 is the graphic type: Reset must bring back its first-start colour, resolution and
  // colour depth, and leave the text and table settings as given.
  ASSERT_EQ(Run(values, {ShowPage(kZones), DialogStep::Select(kSettingsFor, 2),
                         DialogStep::Click(kReset), DialogStep::Click(kIdDialogOk)}),
            kIdDialogOk);
  const PreferenceValues& s = stored.at(0);
  EXPECT_EQ(s.graphicColor, 0x808000);
  EXPECT_EQ(s.resSetting, 0);
  EXPECT_EQ(s.customRes, 72);
  EXPECT_EQ(s.colorDepth, 3);
  EXPECT_EQ(s.textColor, 0x111111);
  EXPECT_EQ(s.textLayout, 1);
  EXPECT_EQ(s.tableColor, 0x222222);
  EXPECT_EQ(LastShown(kDpi, "enabled"),
            "0");  // Current Zoom: the custom resolution cannot be typed
}

TEST_F(PrefSheetTest, TheZoneControlsFollowTheShownType) {
  PreferenceValues values = FirstStart();
  values.resSetting = 4;
  const auto visible = [&](unsigned id) { return LastShown(id, "visible"); };
  // On entry 2 the resolution list replaces control 1102, and choosing resolution entry 1 disables
  // the custom dpi edit.
  Run(values,
      {ShowPage(kZones), DialogStep::Select(kSettingsFor, 2), DialogStep::Select(kResolution, 1)});
  EXPECT_EQ(visible(1102), "0");
  EXPECT_EQ(visible(kResolution), "1");
  EXPECT_EQ(LastShown(kDpi, "enabled"), "0");  // 100 dpi
  changes.Clear();
  // Switching back to entry 0 restores control 1102 and hides the resolution list.
  Run(values,
      {ShowPage(kZones), DialogStep::Select(kSettingsFor, 2), DialogStep::Select(kSettingsFor, 0)});
  EXPECT_EQ(visible(1102), "1");
  EXPECT_EQ(visible(kResolution), "0");
}

TEST_F(PrefSheetTest, AnEmptyOutputFolderStoresABackslash) {
  // The script ends without OK, so the run returns Cancel and only Apply's store is recorded.
  ASSERT_EQ(
      Run(FirstStart(), {DialogStep::SetText(kOutputDir, ""), DialogStep::Click(kIdApplyNow)}),
      kIdDialogCancel);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].outputDir, "\\");
}

TEST_F(PrefSheetTest, PagesNeverShownStoreWhatTheyWereGiven) {
  PreferenceValues values = FirstStart();
  values.fontMap.fontMapType = 2;
  values.fontMap.customMap = {{"Arial-BoldMT", "Arial", 32}};
  values.imageSubText = "[image]";
  values.defaultZone = 3;
  // Only OK is clicked, so pages other than the first are never shown; their values must still
  // come back as given, except the formats rebuilt from the boxes.
  ASSERT_EQ(Run(values, {DialogStep::Click(kIdDialogOk)}), kIdDialogOk);
  const PreferenceValues& s = stored.at(0);
  EXPECT_EQ(s.outputDir, values.outputDir);
  EXPECT_EQ(s.defaultZone, 3);
  EXPECT_EQ(s.textColor, values.textColor);
  EXPECT_EQ(s.charFormat, 0x3F);  // rebuilt from the ten boxes
  EXPECT_EQ(s.paraFormat, 0x0F);
  EXPECT_EQ(s.fontMap.fontMapType, 2);
  ASSERT_EQ(s.fontMap.customMap.size(), 1u);
  EXPECT_EQ(s.fontMap.customMap[0].mappedName, "Arial");
  EXPECT_EQ(s.wrapWidth, 255);
  EXPECT_EQ(s.imageSubText, "[image]");
}

TEST_F(PrefSheetTest, ALanguageOutsideTheListShowsAndStoresEnglish) {
  for (int language : {3, 7, -1}) {
    SCOPED_TRACE(language);
    PreferenceValues values = FirstStart();
    values.language = language;
    stored.clear();
    ASSERT_EQ(Run(values, {DialogStep::Click(kIdDialogOk)}), kIdDialogOk);
    // Language 3 is kept; 7 and -1 fall outside the list and are stored as 0.
    EXPECT_EQ(stored.at(0).language, language == 3 ? 3 : 0);
  }
}

TEST_F(PrefSheetTest, ChangesEnableApplyUntilApplied) {
  // Ticking the highlight box is one change, Apply stores it and clears the change, and choosing a
  // language is a second change that is never applied.
  Run(FirstStart(), {DialogStep::Click(kHighlight), DialogStep::Click(kIdApplyNow),
                     DialogStep::Select(kLanguage, 2)});
  std::vector<std::string> apply;
  for (const ControlChange& change : changes.Changes()) {
    if (change.id == kIdApplyNow && change.property == "enabled") apply.push_back(change.value);
  }
  // Enabled by the change, disabled by Apply (again as each page's mark is cleared), enabled again.
  ASSERT_GE(apply.size(), 3u);
  EXPECT_EQ(apply.front(), "1");
  EXPECT_EQ(apply.back(), "1");
  EXPECT_TRUE(std::all_of(apply.begin() + 1, apply.end() - 1,
                          [](const std::string& v) { return v == "0"; }));
  ASSERT_EQ(stored.size(), 1u);
  // FirstStart has highlightText 1, so the click stored 0.
  EXPECT_EQ(stored[0].highlightText, 0);
}

TEST_F(PrefSheetTest, ContextHelpOnAPageControlButNotOnTheSheet) {
  // A context request on the sheet itself, at control 0, shows no menu.
  Run(FirstStart(), {DialogStep::Context(0, 0)});
  EXPECT_TRUE(PopupMenuLog().empty());
  // On a page control it opens the What's This menu, and the tip shows that control's help text.
  Run(FirstStart(), {ShowPage(kRTF), DialogStep::Context(kFontName, CContextHelp::kWhatsThis)});
  ASSERT_EQ(PopupMenuLog().size(), 1u);
  EXPECT_EQ(tip, "Enable this check box to preserve the font typeface.");
  // The help key on the wrap box also shows a tip.
  Run(FirstStart(), {ShowPage(kPlainText), DialogStep::Help(kWrap)});
  EXPECT_FALSE(tip.empty());
}

TEST_F(PrefSheetTest, BrowseStartsWhereTheTypedFolderPoints) {
  ScratchFolder folder;
  folder.Write("notes.txt", "x");
  std::filesystem::create_directories(folder.path() / "out");
  struct Case {
    std::string typed, start;
  };
  // A typed file starts the browse in its folder, a missing path or empty text starts it at a
  // backslash, and a folder starts it at that folder.
  const Case cases[] = {
      {folder.File("notes.txt"), folder.path().string()},
      {folder.File("missing"), "\\"},
      {"", "\\"},
      {folder.path().string(), folder.path().string()},
  };
  // Browsing must not leave the process in another current directory, so the path is compared
  // after each run.
  const std::filesystem::path saved = std::filesystem::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ClearFileDialogLog();
    stored.clear();
    ASSERT_EQ(Run(FirstStart(),
                  {DialogStep::SetText(kOutputDir, c.typed), DialogStep::Click(kBrowse),
                   DialogStep::Click(kIdDialogOk)},
                  {kFileDialogAnswer,
                   {DialogStep::ChooseFolder(folder.File("out")), DialogStep::Click(kIdDialogOk)}}),
              kIdDialogOk);
    ASSERT_EQ(FileDialogLog().size(), 1u);
    EXPECT_EQ(FileDialogLog()[0].initialFolder, c.start);
    // The folder picked in the file dialog becomes the output folder that OK stores.
    EXPECT_EQ(stored.at(0).outputDir, folder.File("out"));
    EXPECT_EQ(std::filesystem::current_path(), saved);
  }
}

}  // namespace
