/*
 * Tests the zone properties dialog and the helper figures it shows. Free tests check the crop-box
 * percentages, the pixel and file-size estimate, and the correction of a typed custom resolution.
 * The fixture builds each dialog from Input: one zone, a set of preferences that differ in every
 * field, the zone's rectangle, the crop box and the view's resolution. Step applies one scripted
 * action and pumps the queue through the dialog. The dialog tests check which controls show and
 * take input, the text shown, context help, the values OK returns and cancelling. They also check
 * that a failing host window leaves the host neither modal nor holding windows.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "model/ZoneKeys.h"
#include "platform/host/Host.h"
#include "platform/mfc/DialogDriver.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/PopupMenu.h"
#include "platform/win/WindowSystem.h"
#include "resources/VeskResources.h"
#include "tests/support/DialogFixture.h"
#include "tests/support/TestHost.h"
#include "ui/ZonePropertiesDlg.h"

namespace {

constexpr unsigned kType = 1103, kIcon = 1104, kVertical = 1107, kUsePrefs = 1106, kFlow = 1102,
                   kPreserve = 1100, kLayoutBox = 1111, kNoTable = 1110, kResolution = 1114,
                   kDepth = 1116, kDpi = 1119, kSpin = 1120, kPixels = 1121, kKilobytes = 1109;

TEST(ZonePropertiesFiguresTest, PercentOfTheCropBoxEdges) {
  // The percentage is the edge's share of the crop-box edge, so 306 of 612 gives 50.
  EXPECT_DOUBLE_EQ(*PercentOfEdge(FixedFromInt(0), FixedFromInt(612)), 0.0);
  EXPECT_DOUBLE_EQ(*PercentOfEdge(FixedFromInt(306), FixedFromInt(612)), 50.0);
  EXPECT_DOUBLE_EQ(*PercentOfEdge(FixedFromInt(792), FixedFromInt(792)), 100.0);
  // A crop-box edge of zero gives no value instead of a division result.
  EXPECT_FALSE(PercentOfEdge(FixedFromInt(306), 0).has_value());  // no inf or NaN
}

TEST(ZonePropertiesFiguresTest, SizeEstimate) {
  struct Case {
    std::int64_t dpi;
    double width, height;
    int depth;
    std::int64_t pixelsWide, pixelsHigh, kilobytes;
  };
  // The kilobyte column is worked out from the padded width given in the comments, while the pixel
  // columns are the unpadded size.
  const Case cases[] = {
      {100, 2, 1, 3, 200, 100, 66},              // 224 x 100 pixels of 24 bits, rounded up
      {100, 2, 1, 0, 200, 100, 3},               // monochrome: 224 / 8 x 100 = 2800 bytes
      {100, 2, 1, -1, 200, 100, 0},              // no colour depth chosen
      {1200, 8.5, 11, 3, 10200, 13200, 394763},  // past 32 bits in bits
      {INT_MAX, 8.5, 11, 3, 18253611000, 23622320117, INT64_MAX / 1024},  // saturates, never wraps
  };
  for (const Case& c : cases) {
    const ZoneImageSize size = EstimateZoneImage(c.dpi, c.width, c.height, c.depth);
    EXPECT_EQ(size.width, c.pixelsWide) << c.dpi << " dpi";
    EXPECT_EQ(size.height, c.pixelsHigh) << c.dpi << " dpi";
    EXPECT_EQ(size.kilobytes, c.kilobytes) << c.dpi << " dpi, depth " << c.depth;
  }
}

TEST(ZonePropertiesFiguresTest, CustomResolutionIsCorrected) {
  // Typed text is read as a leading number, so "150dpi" gives 150. Results are clamped to
  // 12..1200, so "5" and "-7" give 12 and "5000" and an overflowing number give 1200. Empty text,
  // text with no digits and "0" fall back to the default passed in, here 96.
  const std::pair<const char*, int> cases[] = {
      {"5000", 1200},  {"", 96},     {"5", 12},
      {"abc", 96},     {"300", 300}, {"12", 12},
      {"-7", 12},      {"0", 96},    {"99999999999999", 1200},
      {"150dpi", 150},
  };
  for (const auto& [typed, dpi] : cases)
    EXPECT_EQ(CorrectCustomResolution(typed, 96), dpi) << typed;
}

class ZonePropertiesDlgTest : public DialogFixture {
 protected:
  ZonePropertiesDlgTest() : DialogFixture(VeskModule()) {}
  void TearDown() override {
    // Each test must leave the host out of modal state with no host window objects left over.
    EXPECT_FALSE(host().Modal().Modal());
    EXPECT_EQ(host().Modal().WindowCount(), 0u);
    DialogFixture::TearDown();
  }

  Host& host() { return host_.host(); }

  // A 2 x 1 inch zone at the top left of a letter page; the preferences differ from the zone in
  // every setting.
  static ZonePropertiesInput Input(ZoneProperties zone) {
    // The zone spans 0..144 by 720..792 points on a 612 x 792 crop box, which gives Left 0.00,
    // Right 23.53 (144/612), Top 100.00 and Bottom 90.91 (720/792).
    const FixedRect rect{FixedFromInt(0), FixedFromInt(792), FixedFromInt(144), FixedFromInt(720)};
    const FixedRect crop{0, FixedFromInt(792), FixedFromInt(612), 0};
    // The preferences are type 0, not vertical, using preferences, preserved layout, 300 dpi with
    // 600 as their custom value, and depth 1; the last 100 is the view's pixels per inch.
    return {zone, {0, 0, 1, LAYOUT_PRESERVE, RES_300, 600, 1}, rect, crop, 100};
  }
  static void Step(CZonePropertiesDlg& dialog, const DialogStep& step) {
    PerformDialogStep(dialog.Handle(), step);
    WindowMessage message;
    while (PeekWindowMessage(message, 0, true)) ProcessDialogMessage(dialog.Handle(), message);
  }
  static std::string Shown(const CZonePropertiesDlg& dialog, unsigned id) {
    return dialog.Item(id).Text();
  }

 private:
  TestHost host_;
};

// Which controls show and take input, by type, "Use Settings in Preferences" and resolution.
TEST_F(ZonePropertiesDlgTest, ControlsFollowTypePreferencesAndResolution) {
  struct Case {
    int type, usePrefs, resolution;
    bool textShown, tableShown, graphicShown, verticalOn, ownOn, dpiOn;
    unsigned icon;
  };
  const Case cases[] = {
      {ZONE_TEXT, 0, RES_CUSTOM, true, false, false, true, true, true, 144},
      {ZONE_TEXT, 1, RES_CUSTOM, true, false, false, true, false, false, 144},
      {ZONE_TABLE, 0, RES_ZOOM, false, true, false, true, true, false, 145},
      {ZONE_GRAPHIC, 0, RES_CUSTOM, false, false, true, false, true, true, 148},
      {ZONE_GRAPHIC, 0, RES_200, false, false, true, false, true, false, 148},
      {ZONE_GRAPHIC, 1, RES_CUSTOM, false, false, true, false, false, false, 148},
      {7, 0, RES_CUSTOM, false, false, false, true, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + ", prefs " + std::to_string(c.usePrefs) +
                 ", resolution " + std::to_string(c.resolution));
    // Each dialog starts from a zone with flowed layout, custom value 250 and depth 2, so only the
    // type, the preferences flag and the resolution vary between cases.
    CZonePropertiesDlg dialog(Input({c.type, 0, c.usePrefs, LAYOUT_FLOW, c.resolution, 250, 2}), 0);
    ASSERT_TRUE(dialog.Create());
    // Create alone puts the host into modal state; TearDown checks that destroying the dialog ends
    // it.
    EXPECT_TRUE(host().Modal().Modal());
    EXPECT_EQ(dialog.Item(kLayoutBox).IsVisible(), c.textShown);
    EXPECT_EQ(dialog.Item(kPreserve).IsVisible(), c.textShown);
    EXPECT_EQ(dialog.Item(kNoTable).IsVisible(), c.tableShown);
    // Item ids 1113, 1108 and 1112 are part of the graphic group along with the named ones, shown
    // only for graphic zones.
    for (unsigned id : {1113u, kResolution, kDepth, kDpi, kSpin, kPixels, kKilobytes, 1108u, 1112u})
      EXPECT_EQ(dialog.Item(id).IsVisible(), c.graphicShown) << id;
    EXPECT_EQ(dialog.Item(kVertical).IsEnabled(), c.verticalOn);
    for (unsigned id : {kFlow, kPreserve, kResolution, kDepth})
      EXPECT_EQ(dialog.Item(id).IsEnabled(), c.ownOn) << id;
    EXPECT_EQ(dialog.Item(kDpi).IsEnabled(), c.dpiOn);
    EXPECT_EQ(dialog.Item(kSpin).IsEnabled(), c.dpiOn);
    // The type's icon is 144 for text, 145 for table, 148 for graphic, and no icon for an unknown
    // type such as 7.
    EXPECT_EQ(FindWindowRecord(dialog.Item(kIcon).Handle())->icon, c.icon);
    EXPECT_EQ(FocusWindow(), dialog.Item(kIdDialogOk).Handle());
  }
}

TEST_F(ZonePropertiesDlgTest, ShowsPercentagesPixelSizeAndFileSize) {
  CZonePropertiesDlg dialog(Input({ZONE_GRAPHIC, 0, 0, LAYOUT_FLOW, RES_100, 250, 3}), 0);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(Shown(dialog, 1685), "Left: 0.00");
  EXPECT_EQ(Shown(dialog, 1686), "Right: 23.53");
  EXPECT_EQ(Shown(dialog, 1687), "Top: 100.00");
  EXPECT_EQ(Shown(dialog, 1688), "Bottom: 90.91");
  // RES_100 shows 100 dpi, so the 2 x 1 inch zone is 200 x 100 pixels, and at depth 3 the estimate
  // is 66 KB.
  EXPECT_EQ(Shown(dialog, kDpi), "100");
  EXPECT_EQ(Shown(dialog, kPixels), "200 x 100");
  EXPECT_EQ(Shown(dialog, kKilobytes), "66 KB");
  EXPECT_EQ(Shown(dialog, kType), "Graphic");

  Step(dialog, DialogStep::Select(kResolution, RES_CUSTOM));
  Step(dialog, DialogStep::SetText(kDpi, "5000"));  // the estimate follows the typing
  // Before correction the raw 5000 dpi is used, giving 10000 x 5000 for 2 x 1 inches.
  EXPECT_EQ(Shown(dialog, kPixels), "10000 x 5000");
  Step(dialog, DialogStep::Leave(kDpi));  // read on leaving: corrected
  EXPECT_EQ(Shown(dialog, kDpi), "1200");
  EXPECT_EQ(Shown(dialog, kPixels), "2400 x 1200");
  Step(dialog, DialogStep::SetText(kDpi, ""));
  Step(dialog, DialogStep::Leave(kDpi));
  // An empty entry falls back to the view's 100 pixels per inch instead of the 96 used in the free
  // test.
  EXPECT_EQ(Shown(dialog, kDpi), "100");  // the view's pixels per inch
}

TEST_F(ZonePropertiesDlgTest, ContextHelpSkipsLabelsWithoutAnId) {
  CZonePropertiesDlg dialog(Input({ZONE_TEXT, 0, 0, LAYOUT_FLOW, RES_ZOOM, 72, 0}), 0);
  ASSERT_TRUE(dialog.Create());
  Step(dialog, DialogStep::Context(kIdNone, CContextHelpDlg::kWhatsThis));
  // A context request on a label with no id opens no menu.
  EXPECT_TRUE(PopupMenuLog().empty());
  Step(dialog, DialogStep::Context(kVertical, 0));
  ASSERT_EQ(PopupMenuLog().size(), 1u);
  EXPECT_EQ(PopupMenuLog()[0].commands, std::vector<unsigned>{CContextHelpDlg::kWhatsThis});
  // The tip shown is the help text for the vertical check box.
  EXPECT_EQ(dialog.Tip().TipText().substr(0, 42), "When enabled, forces all text in this zone");
  // Clears the popup menu log so later tests start with an empty one.
  ResetPopupMenus();
}

TEST_F(ZonePropertiesDlgTest, ACropBoxEdgeAtZeroLeavesTheLabels) {
  ZonePropertiesInput input = Input({ZONE_TEXT, 0, 0, LAYOUT_FLOW, RES_ZOOM, 100, 0});
  // In this crop box one edge of each pair is zero, so no percentage can be worked out and each
  // label is shown without a figure.
  input.cropBox = {FixedFromInt(-612), 0, 0, FixedFromInt(-792)};
  CZonePropertiesDlg dialog(input, 0);
  ASSERT_TRUE(dialog.Create());
  for (const auto& [id, label] :
       {std::pair{1685u, "Left:"}, {1686u, "Right:"}, {1687u, "Top:"}, {1688u, "Bottom:"}})
    EXPECT_EQ(Shown(dialog, id), label);
}

TEST_F(ZonePropertiesDlgTest, UseSettingsSwitchesBetweenPreferenceAndZoneValues) {
  CZonePropertiesDlg dialog(Input({ZONE_GRAPHIC, 0, 0, LAYOUT_FLOW, RES_CUSTOM, 250, 2}), 0);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(Shown(dialog, kDpi), "250");
  Step(dialog, DialogStep::Click(kUsePrefs));
  // Ticking the box shows the preferences' 300 dpi and depth and disables their controls; the dpi
  // field shows 300, not the preferences' custom 600.
  EXPECT_EQ(Shown(dialog, kResolution), "300 dpi");
  EXPECT_EQ(Shown(dialog, kDepth), "16 colors");
  EXPECT_EQ(Shown(dialog, kDpi), "300");
  EXPECT_FALSE(dialog.Item(kResolution).IsEnabled());
  EXPECT_FALSE(dialog.Item(kDepth).IsEnabled());
  Step(dialog, DialogStep::Click(kUsePrefs));
  // Unticking brings back the zone's own custom resolution, its depth and its typed 250.
  EXPECT_EQ(Shown(dialog, kResolution), "Custom");
  EXPECT_EQ(Shown(dialog, kDepth), "256 colors");
  EXPECT_EQ(Shown(dialog, kDpi), "250");
  EXPECT_TRUE(dialog.Item(kDpi).IsEnabled());
}

TEST_F(ZonePropertiesDlgTest, OkAnswersTheChosenValues) {
  struct Case {
    const char* what;
    ZoneProperties zone;
    std::vector<DialogStep> steps;
    std::intptr_t result;
    ZoneProperties chosen;
  };
  const auto Ok = DialogStep::Click(kIdDialogOk);
  // In the cases, the chosen custom resolution is whatever the dpi field shows. With RES_ZOOM it
  // becomes the view's 100, with the preferences' RES_300 it becomes 300, and a typed 5000 is
  // corrected to 1200.
  const Case cases[] = {
      {"graphic at a custom resolution",
       {ZONE_TEXT, 1, 0, LAYOUT_FLOW, RES_ZOOM, 72, 0},
       {DialogStep::Select(kType, 2), DialogStep::Select(kResolution, RES_CUSTOM),
        DialogStep::SetText(kDpi, "5000"), DialogStep::Select(kDepth, 3), Ok},
       kIdDialogOk,
       {ZONE_GRAPHIC, 1, 0, LAYOUT_FLOW, RES_CUSTOM, 1200, 3}},
      {"preserve line breaks, vertical",
       {ZONE_TEXT, 0, 0, LAYOUT_FLOW, RES_ZOOM, 72, 0},
       {DialogStep::Click(kPreserve), DialogStep::Click(kVertical), Ok},
       kIdDialogOk,
       {ZONE_TEXT, 1, 0, LAYOUT_PRESERVE, RES_ZOOM, 100, 0}},
      {"use the preferences",
       {ZONE_TABLE, 0, 0, LAYOUT_FLOW, RES_ZOOM, 72, 0},
       {DialogStep::Click(kUsePrefs), Ok},
       kIdDialogOk,
       {ZONE_TABLE, 0, 1, LAYOUT_PRESERVE, RES_300, 300, 1}},
      {"vertical ticked before the preferences stays",
       {ZONE_TEXT, 0, 0, LAYOUT_FLOW, RES_ZOOM, 72, 0},
       {DialogStep::Click(kVertical), DialogStep::Click(kUsePrefs), Ok},
       kIdDialogOk,
       {ZONE_TEXT, 1, 1, LAYOUT_PRESERVE, RES_300, 300, 1}},
      {"vertical ticked before the zone's own settings come back stays",
       {ZONE_TEXT, 0, 1, LAYOUT_FLOW, RES_ZOOM, 72, 0},
       {DialogStep::Click(kVertical), DialogStep::Click(kUsePrefs), Ok},
       kIdDialogOk,
       {ZONE_TEXT, 1, 0, LAYOUT_FLOW, RES_ZOOM, 100, 0}},
      {"an unknown type stays",
       {9, 0, 0, LAYOUT_FLOW, RES_100, 72, 0},
       {Ok},
       kIdDialogOk,
       {9, 0, 0, LAYOUT_FLOW, RES_100, 100, 0}},
      {"escape cancels",
       {ZONE_TEXT, 0, 0, LAYOUT_FLOW, RES_ZOOM, 72, 0},
       {DialogStep::Click(kPreserve), DialogStep::Key(kKeyEscape)},
       kIdDialogCancel,
       {ZONE_TEXT, 0, 0, LAYOUT_FLOW, RES_ZOOM, 72, 0}},  // nothing taken
      {"the window's close cancels",
       {ZONE_TEXT, 0, 0, LAYOUT_FLOW, RES_ZOOM, 72, 0},
       {DialogStep::Click(kPreserve), DialogStep::Close()},
       kIdDialogCancel,
       {ZONE_TEXT, 0, 0, LAYOUT_FLOW, RES_ZOOM, 72, 0}},
  };
  for (const Case& c : cases) {
    // The scripted steps run inside RunModal once the dialog with this template is up; the last
    // step must end the dialog.
    ScriptDialogAnswer({CZonePropertiesDlg::kTemplateId, c.steps});
    CZonePropertiesDlg dialog(Input(c.zone), 0);
    EXPECT_EQ(dialog.RunModal(), c.result) << c.what;
    EXPECT_TRUE(TakeDialogProblems().empty()) << c.what << ": the steps ended the dialog";
    EXPECT_FALSE(host().Modal().Modal()) << c.what;
    // On cancel Chosen must still equal the zone the dialog was given.
    const ZoneProperties chosen = dialog.Chosen();
    const ZoneProperties& want = c.chosen;
    EXPECT_EQ(std::vector<int>({chosen.zoneType, chosen.vertical, chosen.usePreferences,
                                chosen.textLayout, chosen.resolution, chosen.customRes,
                                chosen.colorDepth}),
              std::vector<int>({want.zoneType, want.vertical, want.usePreferences, want.textLayout,
                                want.resolution, want.customRes, want.colorDepth}))
        << c.what;
  }
}

// The host's modal state is left and its window object destroyed whatever fails.
TEST_F(ZonePropertiesDlgTest, AFailureInTheHostLeavesItNotModal) {
  const ZonePropertiesInput input = Input({ZONE_TEXT, 0, 0, LAYOUT_FLOW, RES_ZOOM, 72, 0});
  ServedTable& table = host().Served(TableId::AcroView);
  // Activating the host window raises an error; RunModal must catch it, report -1 and flag the
  // host-window failure.
  table.Serve<acroview::ActivateHostWindow>(
      +[](HostWindowHandle) { Host::Raise(kErrBadArgument); });
  {
    CZonePropertiesDlg dialog(input, 0);
    EXPECT_EQ(dialog.RunModal(), -1);
    EXPECT_TRUE(dialog.HostWindowFailed());
  }
  // This serve is added on top of the failing activation, so the second dialog meets both
  // replacements.
  table.Serve<acroview::NewHostWindow>(+[](std::int32_t, std::int32_t, void*, ExtensionId, void*) {
    return HostWindowHandle{nullptr};
  });
  CZonePropertiesDlg dialog(input, 0);
  EXPECT_EQ(dialog.RunModal(), -1);
  EXPECT_TRUE(dialog.HostWindowFailed());
  // No host frame may be left open after either failure.
  EXPECT_EQ(host().FrameDepth(), 0u);
}

}  // namespace
