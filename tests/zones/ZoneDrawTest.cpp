/*
 * Draws zone annotations onto a real page-view device context and checks the painted pixels and
 * the device-context state left behind. The fixture sets the three zone colours in the global
 * preferences, makes page 0 the conversion page and keeps the view's context in dc. Add places a
 * zone that really draws, Device maps its rectangle to device pixels, and LabelColors collects the
 * colours inside the label's cell. SelectHostPen and DropHostPen bracket a test so it can check
 * that drawing hands the host's pen back.
 */
#include <set>
#include <string>
#include <vector>

#include "platform/mfc/Dialog.h"
#include "platform/win/Gdi.h"
#include "platform/win/TextOutput.h"
#include "plugin/base/Preferences.h"
#include "plugin/zones/ZoneLabel.h"
#include "tests/zones/ZoneFixture.h"

namespace {

class ZoneDrawTest : public ZoneTest {
 protected:
  ZoneDrawTest() {
    SetDialogResources(VeskModule());
    gPrefs = Preferences{};
    gPrefs.TextColor = 0x00FFFF;     // yellow
    gPrefs.TableColor = 0xFF0000;    // blue
    gPrefs.GraphicColor = 0x0000FF;  // red
    // Device() converts without setting a page first, so every zone drawn here must sit on page 0.
    CallHost<acroview::SetConversionPage>(pageView, 0);
    // The page view's device context outlives its ports.
    CallHost<acroview::ReleaseDrawingPort>(CallHost<acroview::AcquireDrawingPort>(pageView));
    // Taken after the port is released, so the tests sample pixels without holding a port of their
    // own.
    dc = test.host().Ports().ContextOf(pageView);
  }
  ~ZoneDrawTest() override {
    SetDialogResources(nullptr);
    gPrefs = Preferences{};
  }

  // A plain CZoneAnnot rather than RecordingZone, whose Draw only counts; the rect is left 20, top
  // 90, right 120, bottom 30 in page points.
  CZoneAnnot* Add(int type, int layout = LAYOUT_FLOW, int vertical = 0) {
    auto* zone =
        new CZoneAnnot(FixedFromInt(20), FixedFromInt(90), FixedFromInt(120), FixedFromInt(30));
    zone->SetIntValue("ZoneType", type);
    zone->SetIntValue("TextLayout", layout);
    zone->SetIntValue("Vertical", vertical);
    mirror->GetPage(0)->AddAnnot(zone, -2);
    return zone;
  }
  DeviceRect Device(CPDFAnnot* zone) {
    FixedRect rect;
    zone->GetRect(&rect);
    DeviceRect device;
    CallHost<acroview::PageToDeviceRect>(pageView, &rect, &device);
    return device;
  }
  // The colours inside the label's cell, which starts one pixel below the zone's top.
  std::set<ColorRef> LabelColors(const DeviceRect& d, const std::string& label) {
    // Example: a label 80 pixels wide with d.left 20 is sampled over x 21 to 99, and over rows
    // from d.top + 1 for the text height, both cut off at the zone's edges.
    const TextExtent extent = MeasureText(dc, label);
    std::set<ColorRef> colors;
    for (int y = d.top + 1; y < d.top + 1 + extent.height && y < d.bottom; ++y)
      for (int x = d.left + 1; x < d.left + extent.width && x < d.right; ++x)
        colors.insert(PixelAt(dc, x, y));
    return colors;
  }

  // A pen of the host's own, selected over a saved state that DropHostPen restores.
  GdiHandle SelectHostPen() {
    // Saving first lets RestoreDCState deselect the pen again before DropHostPen deletes it.
    SaveDCState(dc);
    GdiHandle pen = CreatePenObject(kPenSolid, 1, MakeRgb(1, 2, 3));
    SelectGdiObject(dc, pen);
    return pen;
  }
  void DropHostPen(GdiHandle pen) {
    RestoreDCState(dc);
    EXPECT_TRUE(DeleteGdiObject(pen));
  }

  // Records GDI calls per device context; the second test compares the count for dc before and
  // after drawing.
  CDrawingRecording recording;
  DeviceContext dc = nullptr;
};

TEST_F(ZoneDrawTest, TheLabelBandTakesTheZoneColourWithTextByBrightness) {
  struct Case {
    int type;
    ColorRef zone, text;
  };
  // Text on each band is black or white by the band's brightness, as the figures beside each case
  // show: black on yellow, white on blue and red.
  const std::vector<Case> cases = {
      {ZONE_TEXT, MakeRgb(255, 255, 0), MakeRgb(0, 0, 0)},         // brightness 226
      {ZONE_TABLE, MakeRgb(0, 0, 255), MakeRgb(255, 255, 255)},    // brightness 28
      {ZONE_GRAPHIC, MakeRgb(255, 0, 0), MakeRgb(255, 255, 255)},  // brightness 76
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CZoneAnnot* zone = Add(c.type);
    zone->Draw(pageView, nullptr);
    const DeviceRect d = Device(zone);
    const std::set<ColorRef> colors = LabelColors(d, ComposeZoneLabel(c.type, LAYOUT_FLOW, 0, -1));
    EXPECT_EQ(colors, (std::set<ColorRef>{c.zone, c.text}));
    // The dotted outline: zone-coloured pixels along the bottom edge, with gaps between.
    int dots = 0;
    // Counts zone-coloured pixels along the bottom row; more than a quarter of the width but not
    // all of it means dots with gaps.
    for (int x = d.left; x < d.right; ++x) dots += PixelAt(dc, x, d.bottom - 1) == c.zone ? 1 : 0;
    EXPECT_GT(dots, (d.right - d.left) / 4);
    EXPECT_LT(dots, d.right - d.left);
    // Mid-width, ten pixels above the bottom, the pixel is still white, so the zone's body is not
    // filled.
    EXPECT_EQ(PixelAt(dc, (d.left + d.right) / 2, d.bottom - 10), MakeRgb(255, 255, 255));
  }
  EXPECT_TRUE(test.host().Alerts().empty());
}

TEST_F(ZoneDrawTest, TheHostsStateComesBackAndAZoneOfNoTypeDrawsNothing) {
  GdiHandle hostPen = SelectHostPen();
  SetDCTextColor(dc, MakeRgb(9, 9, 9));
  SetDCBackMode(dc, kBackTransparent);
  // Type 3 has no label (see ZoneLabelTest), and drawing it must issue no GDI call on dc.
  CZoneAnnot* odd = Add(3);
  const std::size_t calls = recording.Calls(dc).size();
  odd->Draw(pageView, nullptr);
  EXPECT_EQ(recording.Calls(dc).size(), calls);

  CZoneAnnot* zone = Add(ZONE_TEXT, LAYOUT_PRESERVE, 1);
  // Right edge at 60: the zone's bottom edge at x 80 lies outside it and must stay white.
  const DeviceRect update{0, 0, 60, 100};
  zone->Draw(pageView, &update);
  // Clipped to the update area: nothing right of it.
  const DeviceRect d = Device(zone);
  EXPECT_EQ(PixelAt(dc, 80, d.bottom - 1), MakeRgb(255, 255, 255));
  // Each setter returns the previous value, so these show that Draw put back the pen, text colour
  // and background mode the host had set.
  EXPECT_EQ(SelectGdiObject(dc, hostPen), hostPen);
  EXPECT_EQ(SetDCTextColor(dc, 0), MakeRgb(9, 9, 9));
  EXPECT_EQ(SetDCBackMode(dc, kBackOpaque), kBackTransparent);
  DropHostPen(hostPen);
  EXPECT_EQ(test.host().Ports().Outstanding(), 0);
  EXPECT_TRUE(test.host().Alerts().empty());
}

TEST_F(ZoneDrawTest, AHostErrorMidwayIsShownWithCodeFourAndLeavesNothingHeld) {
  CZoneAnnot* zone = Add(ZONE_TABLE);
  GdiHandle hostPen = SelectHostPen();
  // Replaces the host's PageToDeviceRect for this test; the unary + turns the captureless lambda
  // into the function pointer the table needs.
  test.host()
      .Served(TableId::AcroView)
      .Serve<acroview::PageToDeviceRect>(
          +[](PageViewHandle, const FixedRect*, DeviceRect*) { Host::Raise(kErrBadArgument); });
  zone->Draw(pageView, nullptr);
  ASSERT_EQ(test.host().Alerts().size(), 1u);
  EXPECT_NE(test.host().Alerts()[0].text.find("(Code 4)"), std::string::npos);
  EXPECT_EQ(test.host().Ports().Outstanding(), 0);
  EXPECT_EQ(SelectGdiObject(dc, hostPen), hostPen);
  DropHostPen(hostPen);
}

}  // namespace
