/*
 * Drives zone annotations through the host's mouse hooks, clicks, double clicks, corner drags and
 * cursor queries, and checks the resulting rectangles, selection, key-change records, redraws,
 * message boxes and alerts. ZoneMouseTest adds zones with the fixture's AddZone, converts them to
 * device pixels on their own page with Device, and takes each one back off the page with Remove so
 * a case table can reuse the same spot. Host behaviour is varied per test by serving replacement
 * host functions, scripting message-box answers or setting the host state word. A separate test
 * checks the text ComposeZoneLabel builds.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/host/ToolDriver.h"
#include "platform/mfc/Dialog.h"
#include "platform/win/MessageBox.h"
#include "platform/win/SystemCursor.h"
#include "plugin/base/AppInfo.h"
#include "plugin/base/Preferences.h"
#include "plugin/zones/ZoneLabel.h"
#include "tests/zones/ZoneFixture.h"

namespace {

class ZoneMouseTest : public ZoneTest {
 protected:
  ZoneMouseTest() {
    LoadAppInfo(VeskModule(), &gAppInfo);
    SetDialogResources(VeskModule());
    ResetMessageBoxes();
    gPrefs = Preferences{};
  }
  ~ZoneMouseTest() override {
    SetDialogResources(nullptr);
    ResetMessageBoxes();
    gPrefs = Preferences{};
    gAppInfo = AppInfo{};
    // Cleared because one test points it at a function that appends to a static list.
    gStartZoneDrag = nullptr;
  }

  HostView& View() { return test.host().Views().Find(view); }
  DeviceRect Device(CPDFAnnot* zone) {
    // Unlike the draw fixture, the zone's own page becomes the conversion page, so zones on page 1
    // map correctly.
    CallHost<acroview::SetConversionPage>(pageView, zone->GetPage()->GetNumber());
    FixedRect rect;
    zone->GetRect(&rect);
    DeviceRect device;
    CallHost<acroview::PageToDeviceRect>(pageView, &rect, &device);
    return device;
  }
  // Off the page, out of the selection first.
  void Remove(CPDFAnnot* zone) {
    // Each case removes its zones so the next case, placed at the same points, finds no earlier
    // zone under the mouse.
    CallHost<acroview::ClearSelection>(view, HostBool{1});
    CPDFPage* page = zone->GetPage();
    page->RemoveAnnot(page->FindAnnot(zone));
  }
  bool DoubleClick(CPDFAnnot* zone) {
    std::int16_t x, y;
    Middle(zone, &x, &y);
    // Shows the zone's page first, then sends a click count of 2 at the zone's middle.
    HostPV().ShowPage(zone->GetPage()->GetNumber());
    return test.host().Hooks().Click(HostPV(), zone->GetPage()->GetNumber(), x, y, 0, 2);
  }
  // dx and dy count in from the chosen edges: CursorAt(zone, 1, 1, true, true) asks at right - 1,
  // bottom - 1. Setting the wait cursor first means any other result was set by AdjustCursor.
  CursorHandle CursorAt(CPDFAnnot* zone, int dx, int dy, bool fromRight, bool fromBottom) {
    const DeviceRect d = Device(zone);
    const auto x = static_cast<std::int16_t>(fromRight ? d.right - dx : d.left + dx);
    const auto y = static_cast<std::int16_t>(fromBottom ? d.bottom - dy : d.top + dy);
    test.host().Cursors().Set(CallHost<acroview::StandardCursor>(kCursorWait));
    EXPECT_TRUE(zone->AdjustCursor(pageView, x, y));
    return test.host().Cursors().Current();
  }
};

CursorHandle System(int id) {
  // The system cursor pointer is reinterpreted as a CursorHandle so it can be compared with the
  // host's current cursor.
  return reinterpret_cast<CursorHandle>(const_cast<SystemCursor*>(LoadSystemCursor(id)));
}

TEST_F(ZoneMouseTest, WithAnotherToolActiveZonesTakeNoClickAndSetNoCursor) {
  RecordingZone* zone = AddZone(0, 20, 90, 120, 30);
  // Replaces the active tool, so the zone tool no longer receives the click.
  CallHost<acroview::SetActiveTool>(nullptr, HostBool{1});
  EXPECT_FALSE(Click(zone, 0));
  EXPECT_FALSE(zone->IsSelected());
  EXPECT_EQ(CallHost<acroview::SelectionType>(view), Atom{0});
  const int cursorsSet = test.host().Cursors().SetCount();
  EXPECT_FALSE(zone->AdjustCursor(pageView, 30, 30));
  EXPECT_EQ(test.host().Cursors().SetCount(), cursorsSet);
  // Keys reach zones only through a selection, which such a click no longer makes.
  EXPECT_TRUE(zone->changed.empty());
}

TEST_F(ZoneMouseTest, ACornerDragResizesWithinTheCropBoxAndRefusesTwelvePointsOrLess) {
  struct Case {
    const char* what;
    int page;
    double zoom;
    double fromX, fromY, toX, toY;
    std::vector<double> rect;  // left, top, right, bottom afterwards
  };
  // Each drag starts one point inside a corner. Right edge to 32 leaves width 32 - 20 = 12 and is
  // refused, bottom to 78 leaves height 90 - 78 = 12 and is refused, while 32.5 leaves 12.5 and is
  // kept. Dragging the top-left past both far edges swaps them into order, and ends beyond the
  // page are cut to the crop box, which is narrower on page 1.
  const std::vector<Case> cases = {
      {"bottom-right", 0, 1, 119, 31, 150, 20, {20, 90, 150, 20}},
      {"top-left", 0, 1, 21, 89, 10, 95, {10, 95, 120, 30}},
      {"top-right", 0, 1, 119, 89, 160, 99, {20, 99, 160, 30}},
      {"bottom-left", 0, 1, 21, 31, 5, 2, {5, 90, 120, 2}},
      {"width 12 refused", 0, 1, 119, 31, 32, 20, {20, 90, 120, 30}},
      {"height 12 refused", 0, 1, 119, 31, 150, 78, {20, 90, 120, 30}},
      {"width 12.5 accepted", 0, 2, 119, 31, 32.5, 20, {20, 90, 32.5, 20}},
      {"dragged across is ordered", 0, 1, 21, 89, 140, 10, {120, 30, 140, 10}},
      {"clamped into the page", 0, 1, 119, 31, 250, -20, {20, 90, 200, 0}},
      {"clamped into its own crop box", 1, 1, 119, 31, 190, 5, {50, 80, 150, 20}},
      {"released on the corner", 0, 1, 119, 31, 120, 30, {20, 90, 120, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Zoom is set per case; only the half-point case uses 2.
    HostPV().SetZoom(c.zoom);
    RecordingZone* zone = AddZone(c.page, 20, 90, 120, 30);
    const int redraws = HostPV().Redraws();
    EXPECT_TRUE(DragOnPage(View(), PagePoint{c.page, c.fromX, c.fromY}, c.toX, c.toY, 0));
    EXPECT_EQ(Points(*zone), c.rect);
    // A changed rect must be recorded as exactly one Rect key and must cause a redraw; an
    // unchanged rect records neither.
    const bool changed = c.rect != std::vector<double>{20, 90, 120, 30};
    EXPECT_EQ(std::count(zone->changed.begin(), zone->changed.end(), AtomOf("Rect")),
              changed ? 1 : 0);
    EXPECT_EQ(HostPV().Redraws() > redraws, changed);
    Remove(zone);
  }
  EXPECT_TRUE(test.host().Alerts().empty());
}

TEST_F(ZoneMouseTest, AClickAwayFromTheCornersOfASelectedZoneStartsTheDrag) {
  static std::vector<PageViewHandle> drags;
  drags.clear();
  // The unary + makes the captureless lambda a function pointer; it reaches drags only because
  // drags is static, which is why it is cleared first.
  gStartZoneDrag = +[](PageViewHandle pv) { drags.push_back(pv); };
  RecordingZone* zone = AddZone(0, 20, 90, 120, 30);
  EXPECT_TRUE(Click(zone, 0));
  EXPECT_TRUE(zone->IsSelected());
  EXPECT_EQ(drags, std::vector<PageViewHandle>{pageView});
  EXPECT_TRUE(Click(zone, 2));  // extending the selection takes it out, and drags nothing
  EXPECT_EQ(drags.size(), 1u);
  // On a zone under 20 pixels every corner test holds: the click takes the bottom-left corner.
  RecordingZone* small = AddZone(0, 150, 60, 165, 45);
  EXPECT_TRUE(DragOnPage(View(), PagePoint{0, 157, 52}, 140, 20, 0));
  EXPECT_EQ(Points(*small), (std::vector<double>{140, 60, 165, 20}));
  EXPECT_EQ(drags.size(), 1u);
}

TEST_F(ZoneMouseTest, SelectedCornersShowTheDiagonalCursors) {
  RecordingZone* zone = AddZone(0, 20, 90, 120, 30);
  const CursorHandle arrow = CallHost<acroview::StandardCursor>(kCursorArrow);
  // An unselected zone keeps the arrow; once selected, top-left and bottom-right give the NW-SE
  // cursor and the other two corners the NE-SW one.
  EXPECT_EQ(CursorAt(zone, 1, 1, false, false), arrow);  // not selected
  Click(zone, 0);
  EXPECT_EQ(CursorAt(zone, 1, 1, false, false), System(kIdcSizeNwse));
  EXPECT_EQ(CursorAt(zone, 1, 1, true, true), System(kIdcSizeNwse));
  EXPECT_EQ(CursorAt(zone, 1, 1, false, true), System(kIdcSizeNesw));
  EXPECT_EQ(CursorAt(zone, 1, 1, true, false), System(kIdcSizeNesw));
  EXPECT_EQ(CursorAt(zone, 10, 1, false, false), arrow);  // 10 pixels in is no corner
  EXPECT_EQ(CursorAt(zone, 30, 30, false, false), arrow);
  RecordingZone* small = AddZone(0, 150, 60, 165, 45);
  Click(small, 0);
  // On the 15-point zone a point 7 pixels in from the top-left still counts as a corner.
  EXPECT_EQ(CursorAt(small, 7, 7, false, false), System(kIdcSizeNwse));
  test.host().SetStateWord(kHostStateBusy);
  // With the busy state word set, AdjustCursor declines.
  EXPECT_FALSE(small->AdjustCursor(pageView, 0, 0));
  test.host().SetStateWord(0);
}

TEST_F(ZoneMouseTest, ADoubleClickChainsOrUnchainsTwoSelectedZonesOfOneType) {
  struct Case {
    const char* what;
    std::vector<int> types;  // one zone per entry, all selected
    int continuousBefore;
    int confirm;
    int answer;           // to the question, when asked
    int continuousAfter;  // -1: not written
    bool asked;
  };
  // Only two selected zones of one type change: chaining writes ContinuousZones 1 to both,
  // unchaining writes 0. A declined question writes nothing, and one zone, three zones or mixed
  // types are neither asked nor written.
  const std::vector<Case> cases = {
      {"chain", {0, 0}, -1, 0, 0, 1, false},
      {"unchain", {1, 1}, 1, 0, 0, 0, false},
      {"chain confirmed", {2, 2}, -1, 1, kIdYes, 1, true},
      {"chain declined", {2, 2}, -1, 1, kIdNo, -1, true},
      {"unchain confirmed", {0, 0}, 1, 1, kIdYes, 0, true},
      {"one zone", {0}, -1, 0, 0, -1, false},
      {"three zones", {0, 0, 0}, -1, 0, 0, -1, false},
      {"two types", {0, 1}, -1, 0, 0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetMessageBoxes();
    gPrefs.ConfirmContinuousZones = c.confirm;
    // Scripted before the zones are clicked, so the box the double click raises takes this answer.
    if (c.asked) ScriptMessageBoxAnswer(c.answer);
    std::vector<RecordingZone*> zones;
    for (std::size_t i = 0; i < c.types.size(); ++i) {
      // Zone i spans x 10 + 40i to 40 + 40i, so the zones sit side by side: 10 to 40, 50 to 80, 90
      // to 120.
      zones.push_back(AddZone(0, 10 + 40 * static_cast<int>(i), 90, 40 + 40 * static_cast<int>(i),
                              50, c.types[i]));
      if (c.continuousBefore >= 0) zones.back()->SetIntValue("ContinuousZones", c.continuousBefore);
      // Cleared after any preset value so only the double click's writes count; the first click
      // selects and later ones extend with flag 2.
      zones.back()->changed.clear();
      Click(zones.back(), i == 0 ? 0 : 2);
    }
    EXPECT_TRUE(DoubleClick(zones.front()));
    for (RecordingZone* zone : zones) {
      const bool written =
          std::count(zone->changed.begin(), zone->changed.end(), AtomOf("ContinuousZones")) == 1;
      EXPECT_EQ(written, c.continuousAfter >= 0);
      if (written) {
        EXPECT_EQ(zone->GetIntValue("ContinuousZones"), c.continuousAfter);
      }
    }
    ASSERT_EQ(MessageBoxLog().size(), c.asked ? 1u : 0u);
    if (c.asked) {
      // The wording follows the state before: zones already chained are asked about deletion.
      EXPECT_EQ(MessageBoxLog()[0].text, c.continuousBefore == 1
                                             ? "Continuous zones will be deleted. Are you sure?"
                                             : "Continuous zones will be created. Are you sure?");
      EXPECT_EQ(MessageBoxLog()[0].style, kMbYesNo);
    }
    for (RecordingZone* zone : zones) Remove(zone);
  }
}

TEST_F(ZoneMouseTest, ChainingRedrawsTheShownPageAndItsNeighboursUnlessOnePageIsShown) {
  struct Case {
    int page;
    std::int32_t layout;
    std::size_t areas;  // crop boxes marked for repainting
  };
  // In continuous layout a zone on page 5 repaints pages 4, 5 and 6; pages 0 and 9 of the ten have
  // one neighbour each, so 2; single-page layout repaints only the shown page.
  const std::vector<Case> cases = {{0, acroview::kLayoutContinuous, 2},
                                   {5, acroview::kLayoutContinuous, 3},
                                   {9, acroview::kLayoutContinuous, 2},
                                   {5, acroview::kLayoutSinglePage, 1}};
  // Static so the captureless served function can return each case's layout.
  static std::int32_t layout = 0;
  test.host().Served(TableId::AcroView).Serve<acroview::PageViewLayout>(+[](PageViewHandle) {
    return layout;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page) + " layout " + std::to_string(c.layout));
    layout = c.layout;
    RecordingZone* a = AddZone(c.page, 10, 90, 40, 50);
    RecordingZone* b = AddZone(c.page, 60, 90, 90, 50);
    Click(a, 0);
    Click(b, 2);
    const std::size_t before = invalidations.Areas(pageView).size();
    EXPECT_TRUE(DoubleClick(a));
    EXPECT_EQ(b->GetIntValue("ContinuousZones"), 1);
    EXPECT_EQ(invalidations.Areas(pageView).size() - before, c.areas);
    // Chaining leaves the zones' page as the conversion page.
    EXPECT_EQ(HostPV().ConversionPage(), c.page);
    Remove(a);
    Remove(b);
  }
}

TEST_F(ZoneMouseTest, AHostErrorInAClickIsShownWithItsCodeAndTheClickCountsAsHandled) {
  RecordingZone* zone = AddZone(0, 20, 90, 120, 30);
  test.host()
      .Served(TableId::AcroView)
      .Serve<acroview::DragCorner>(+[](PageViewHandle, std::int16_t, std::int16_t,
                                       const DeviceRect*, DeviceRect*, std::int32_t,
                                       std::int32_t) { Host::Raise(kErrBadArgument); });
  // DragCorner raises, yet the drag reports handled, one alert carries the code, the rect is
  // unchanged and no port is left acquired.
  EXPECT_TRUE(DragOnPage(View(), PagePoint{0, 119, 31}, 150, 20, 0));
  ASSERT_EQ(test.host().Alerts().size(), 1u);
  EXPECT_NE(test.host().Alerts()[0].text.find("Unknown system error. (Code 5)"), std::string::npos);
  EXPECT_EQ(Points(*zone), (std::vector<double>{20, 90, 120, 30}));
  EXPECT_EQ(test.host().Ports().Outstanding(), 0);
}

// Labels are space-padded and join type and layout with " - ", adding " (Vertical)" for vertical 1
// or -1 and " - continued" for continuous 1. Layout 7 leaves the layout name empty, Table labels
// omit the layout, Graphic labels omit both suffixes, and types 3 and -1 give an empty string.
TEST(ZoneLabelTest, NamesTypeLayoutOrientationAndChaining) {
  SetDialogResources(VeskModule());
  struct Case {
    int type, layout, vertical, continuous;
    const char* label;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0, " Text - Flow "},
      {0, 1, 1, 1, " Text - Preserve (Vertical) - continued "},
      {0, 7, 0, 0, " Text -  "},
      {0, 0, -1, 0, " Text - Flow (Vertical) "},
      {1, 1, 0, 1, " Table - continued "},
      {1, 0, 1, 0, " Table (Vertical) "},
      {2, 1, 1, 0, " Graphic "},
      {3, 0, 0, 0, ""},
      {-1, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComposeZoneLabel(c.type, c.layout, c.vertical, c.continuous), c.label)
        << c.type << "/" << c.layout << "/" << c.vertical << "/" << c.continuous;
  }
  // Pins the longest label in the table at 40 characters.
  EXPECT_EQ(std::string(" Text - Preserve (Vertical) - continued ").size(), 40u);
  // Cleared here because this test has no fixture to do it.
  SetDialogResources(nullptr);
}

}  // namespace
