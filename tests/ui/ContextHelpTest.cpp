#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/DialogDriver.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/PopupMenu.h"
#include "platform/win/WindowSystem.h"
#include "resources/VeskResources.h"
#include "ui/ExtractAllDlg.h"
#include "ui/HelpTipDlg.h"

namespace {

class ContextHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDialogResources(VeskModule());
    SetTipProductName("Vesk");
  }
  void TearDown() override {
    EXPECT_EQ(WindowCount(), 0u);
    EXPECT_EQ(CaptureWindow(), 0u);
    SetDialogResources(nullptr);
    SetResourceLanguage(kLangEnglish);
    ResetDialogDriver();
    ResetPopupMenus();
    ClearControlChangeLog();
  }

  // Runs the Extract All dialog with the steps, then Cancel; answers the texts the tip showed.
  static std::vector<std::string> TipsShown(std::vector<DialogStep> steps) {
    steps.push_back(DialogStep::Click(kIdDialogCancel));
    ScriptDialogAnswer({CExtractAllDlg::kTemplateId, steps});
    CExtractAllDlg dialog(10, 4, kRangeAllPages, kExtractToFile);
    EXPECT_EQ(dialog.DoModal(), kIdDialogCancel);
    std::vector<std::string> shown;
    for (const ControlChange& change : ControlChangeLog()) {
      if (change.id == 0 && change.property == "text") shown.push_back(change.value);
    }
    return shown;
  }
};

TEST_F(ContextHelpTest, TipTextsByControl) {
  const std::pair<unsigned, const char*> cases[] = {
      {1805, "Help not available (yet)."},
      {1209, "No help available for this item."},  // an id without a string
      {1110, "There are no additional properties for tables."},
  };
  for (const auto& [id, text] : cases) EXPECT_EQ(LoadTipText(id), text) << id;
  CHelpTipDlg tip;
  tip.SetTipText(LoadTipText(1105));
  EXPECT_NE(tip.TipText().find("in the Vesk Preferences dialog are used."), std::string::npos) << tip.TipText();
  tip.SetTipText("100%s and %s");
  EXPECT_EQ(tip.TipText(), "100Vesk and %s");  // the one argument fills the first only
  SetResourceLanguage(kLangJapanese);
  EXPECT_GT(FindStringResource(VeskModule(), 1311)->size(), 256u);  // more than a fixed buffer held
}

TEST_F(ContextHelpTest, TipPlacementKeepsTheTipOnTheScreen) {
  struct Case {
    ScreenPoint at;
    int textWidth, textHeight;
    WindowRect window;
  };
  const Case cases[] = {
      {{10, 20}, 200, 40, {10, 20, 235, 85}},                          // unchanged
      {{1000, 760}, 200, 40, {kScreenWidth - 225, kScreenHeight - 65, kScreenWidth, kScreenHeight}},
      {{900, 20}, 200, 40, {kScreenWidth - 225, 20, kScreenWidth, 85}},  // right edge only
  };
  for (const Case& c : cases) {
    const WindowRect r = PlaceTipWindow(c.at, c.textWidth, c.textHeight);
    EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}),
              std::vector<int>({c.window.left, c.window.top, c.window.right, c.window.bottom}))
        << c.at.x << "," << c.at.y;
  }
}

TEST_F(ContextHelpTest, WhatsThisAndF1ShowTheTipThatAClickCloses) {
  struct Case {
    const char* what;
    std::vector<DialogStep> steps;
    std::vector<std::string> tips;
    std::size_t menus;
  };
  const std::string notYet = "Help not available (yet).";
  const Case cases[] = {
      {"What's This? on a control", {DialogStep::Context(1805, 32768)}, {notYet}, 1},
      {"the menu dismissed", {DialogStep::Context(1805, 0)}, {}, 1},
      {"F1 on a control", {DialogStep::Help(1807)}, {notYet}, 0},
      {"F1 on the dialog itself", {DialogStep::Help(0)}, {}, 0},
      {"both, then the tip closes with a click", {DialogStep::Context(1811, 32768), DialogStep::Help(1801)},
       {notYet, notYet}, 1},
  };
  for (const Case& c : cases) {
    ResetPopupMenus();
    ClearControlChangeLog();
    EXPECT_EQ(TipsShown(c.steps), c.tips) << c.what;
    EXPECT_EQ(PopupMenuLog().size(), c.menus) << c.what;
  }
}

TEST_F(ContextHelpTest, TheTipIsShownAtTheClickAndEndsOnAClick) {
  ScriptDialogAnswer({CHelpTipDlg::kTemplateId, {DialogStep::Click(0)}});
  CHelpTipDlg tip;
  tip.SetTipText("short");
  tip.SetTipPosition(1000, 700);
  EXPECT_EQ(tip.DoModal(), 0);  // a click ends it with 0, not Cancel
  EXPECT_EQ(WaitingDialogAnswers(), 0u);
}

}  // namespace
