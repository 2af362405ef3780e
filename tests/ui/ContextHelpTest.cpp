/*
 * Tests the context help tip: the text looked up for a control id, where the tip window goes and
 * how large it grows, and what it paints. It also tests how What's This? and F1 in the Extract All
 * dialog bring the tip up. The fixture supplies the Vesk resources and records control changes.
 * TipsShown runs the dialog with scripted steps and reads the texts set on id 0 as the tips shown.
 * Cases clear the recorded changes and popup menus first, so the counts belong to one case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/DialogDriver.h"
#include "platform/win/Gdi.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/PopupMenu.h"
#include "platform/win/ScreenDC.h"
#include "platform/win/TextOutput.h"
#include "platform/win/WindowSurface.h"
#include "platform/win/WindowSystem.h"
#include "resources/VeskResources.h"
#include "tests/support/DialogFixture.h"
#include "ui/ExtractAllDlg.h"
#include "ui/HelpTipDlg.h"

namespace {

class ContextHelpTest : public DialogFixture {
 protected:
  ContextHelpTest() : DialogFixture(VeskModule()) {}
  void SetUp() override {
    DialogFixture::SetUp();
    // The product name fills %s in tip texts, which the 1105 and "100%s" checks rely on.
    SetTipProductName("Vesk");
  }

  // Runs the Extract All dialog with the steps, then Cancel; answers the texts the tip showed.
  std::vector<std::string> TipsShown(std::vector<DialogStep> steps) {
    // Cancel goes last so that the modal loop ends after the given steps.
    steps.push_back(DialogStep::Click(kIdDialogCancel));
    ScriptDialogAnswer({CExtractAllDlg::kTemplateId, steps});
    CExtractAllDlg dialog(10, 4, kRangeAllPages, kExtractToFile);
    EXPECT_EQ(dialog.DoModal(), kIdDialogCancel);
    std::vector<std::string> shown;
    for (const ControlChange& change : changes.Changes()) {
      // Only text changes on id 0 count as tips shown.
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
  // Each id maps to its own string, and an id with none gets the fallback text.
  for (const auto& [id, text] : cases) EXPECT_EQ(LoadTipText(id), text) << id;
  CHelpTipDlg tip;
  tip.SetTipText(LoadTipText(1105));
  // Only a phrase is matched, so the words around it can change.
  EXPECT_NE(tip.TipText().find("in the Vesk Preferences dialog are used."), std::string::npos)
      << tip.TipText();
  tip.SetTipText("100%s and %s");
  EXPECT_EQ(tip.TipText(), "100Vesk and %s");  // the one argument fills the first only
  // Switches to Japanese strings for the length check of 1311.
  SetResourceLanguage(kLangJapanese);
  EXPECT_GT(FindStringResource(VeskModule(), 1311)->size(), 256u);  // more than a fixed buffer held
}

TEST_F(ContextHelpTest, TipPlacementKeepsTheTipOnTheScreen) {
  struct Case {
    ScreenPoint at;
    int textWidth, textHeight;
    WindowRect window;
  };
  // The window is 25 pixels wider and taller than the text: 10 + 225 = 235 and 20 + 65 = 85. If it
  // would cross the screen's right or bottom edge, it moves back so that this edge meets the
  // screen's, keeping its size. The other coordinate stays where it was.
  const Case cases[] = {
      {{10, 20}, 200, 40, {10, 20, 235, 85}},  // unchanged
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
  // A Context step opens the popup menu, hence one menu in those cases; with 0 the menu is
  // dismissed and no tip shows. F1 shows the tip without a menu, except on the dialog itself.
  const Case cases[] = {
      {"What's This? on a control", {DialogStep::Context(1805, 32768)}, {notYet}, 1},
      {"the menu dismissed", {DialogStep::Context(1805, 0)}, {}, 1},
      {"F1 on a control", {DialogStep::Help(1807)}, {notYet}, 0},
      {"F1 on the dialog itself", {DialogStep::Help(0)}, {}, 0},
      {"both, then the tip closes with a click",
       {DialogStep::Context(1811, 32768), DialogStep::Help(1801)},
       {notYet, notYet},
       1},
  };
  for (const Case& c : cases) {
    // Both logs are cleared so that the counts cover this case only.
    ResetPopupMenus();
    changes.Clear();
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
  // Every scripted answer was used, so the click did reach the tip.
  EXPECT_EQ(WaitingDialogAnswers(), 0u);
}

// The window is the text's measured size (wrapped in the template's 288 pixels less the shadow and
// margins) grown by the margins and the shadow.
TEST_F(ContextHelpTest, TheTipTakesTheSizeOfItsWrappedText) {
  const DeviceContext screen = GetScreenDC();
  // One measured line of "short" is the unit: 25 pixels of margins and shadow are added to its
  // width and to whole lines of height.
  const TextExtent line = MeasureText(screen, "short");
  ReleaseScreenDC(screen);
  struct Case {
    const char* what;
    std::string text;
    int width, lines;  // 0: wrapped, as wide as the template allows at most, in several lines
  };
  // Two paragraphs take three lines, since the blank line between them counts as one.
  const Case cases[] = {
      {"one short line", "short", line.width + 25, 1},
      {"two paragraphs", "short\n\nshort", line.width + 25, 3},
      {"wrapped", LoadTipText(1311), 0, 0},
  };
  for (const Case& c : cases) {
    CHelpTipDlg tip;
    tip.SetTipText(c.text);
    tip.SetTipPosition(10, 20);
    // Create makes the window without a modal loop, so its rectangle can be read; each case
    // destroys it at the end.
    ASSERT_TRUE(tip.Create()) << c.what;
    const WindowRect r = FindWindowRecord(tip.Handle())->rect;
    EXPECT_EQ(r.left, 10) << c.what;
    EXPECT_EQ(r.top, 20) << c.what;
    if (c.width != 0) {
      EXPECT_EQ(r.Width(), c.width) << c.what;
    } else {
      // Wrapped text has no exact width: it must exceed 200 and stay within the template's 288.
      EXPECT_TRUE(r.Width() > 200 && r.Width() <= 288) << c.what << " " << r.Width();
    }
    // Height less the 25 of margins and shadow must be a whole number of lines.
    EXPECT_EQ((r.Height() - 25) % line.height, 0) << c.what;
    if (c.lines != 0) {
      EXPECT_EQ(r.Height(), c.lines * line.height + 25) << c.what;
    } else {
      // The long text must wrap to at least five lines.
      EXPECT_GE(r.Height(), 5 * line.height + 25) << c.what;
    }
    tip.DestroyWindow();
  }
}

// A halftone shadow 5 pixels right and down, the box in the info colour framed in black over it,
// and the text 9 pixels inside the box.
TEST_F(ContextHelpTest, TheTipPaintsShadowBoxAndText) {
  // Recording starts before Create so that the paint's calls are captured.
  const CDrawingRecording recording;
  CHelpTipDlg tip;
  tip.SetTipText("Help not available (yet).");
  ASSERT_TRUE(tip.Create());
  tip.Show(true);
  ASSERT_TRUE(PaintWindowNow(tip.Handle()));
  const DeviceContext dc = WindowSurface(tip.Handle());
  const WindowRect r = FindWindowRecord(tip.Handle())->rect;
  const int w = r.Width(), h = r.Height();
  const std::vector<std::string> expected = {
      "PatternBlit 5 5 " + std::to_string(w - 5) + " " + std::to_string(h - 5) + " a000c9",
      "Rectangle 0 0 " + std::to_string(w - 5) + " " + std::to_string(h - 5) + " 0",
      "DrawText 9 9 " + std::to_string(w - 14) + " " + std::to_string(h - 14) + " 10"};
  // Clip, select, save and restore calls are left out. What remains must be exactly the three
  // drawing calls, in this order.
  std::vector<std::string> drawn;
  for (const std::string& call : recording.Calls(dc)) {
    if (call.find("Clip") == std::string::npos && !call.starts_with("Select") &&
        !call.starts_with("Save") && !call.starts_with("Restore")) {
      drawn.push_back(call);
    }
  }
  EXPECT_EQ(drawn, expected);
  const ColorRef black = MakeRgb(0, 0, 0), white = MakeRgb(255, 255, 255),
                 info = MakeRgb(255, 255, 225);
  // The shadow darkens every other pixel of the white surface; above and left of it stays white.
  EXPECT_NE(PixelAt(dc, w - 1, h - 1), PixelAt(dc, w - 2, h - 1));
  // The corner pixels and points on the shadow's right and bottom strips are each black or white,
  // the two colours the halftone leaves.
  for (const auto& [x, y] : {std::pair{w - 1, h - 1}, {w - 2, h - 1}, {w - 1, 10}, {10, h - 1}})
    EXPECT_TRUE(PixelAt(dc, x, y) == black || PixelAt(dc, x, y) == white) << x << "," << y;
  // The shadow starts 5 pixels in, so the top of its right strip and the left of its bottom strip
  // stay white.
  EXPECT_EQ(PixelAt(dc, w - 1, 2), white);
  EXPECT_EQ(PixelAt(dc, 2, h - 1), white);
  // The frame covers the box's first and last pixels, (0, 0) and (w - 6, h - 6), one inside the
  // rectangle's w - 5.
  EXPECT_EQ(PixelAt(dc, 0, 0), black);
  EXPECT_EQ(PixelAt(dc, w - 6, h - 6), black);
  int textPixels = 0, strayPixels = 0;
  // The scan skips the frame and the shadow. Inside the box, any pixel not in the info colour must
  // lie in the text rectangle, and more than 50 must, showing that text was drawn.
  for (int y = 1; y < h - 6; ++y) {
    for (int x = 1; x < w - 6; ++x) {
      const bool inText = x >= 9 && y >= 9 && x < w - 14 && y < h - 14;
      if (PixelAt(dc, x, y) != info) ++(inText ? textPixels : strayPixels);
    }
  }
  EXPECT_GT(textPixels, 50);
  EXPECT_EQ(strayPixels, 0);
  tip.DestroyWindow();
}

}  // namespace
