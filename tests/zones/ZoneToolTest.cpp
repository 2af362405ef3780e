/*
 * Tests the zoning tool and the percentage-based zone creation calls. Activating the tool creates
 * a current zone and deactivating it removes that zone. A drag makes a zone clipped to the crop
 * box, takes its keys from the preferences and selects it; flags decide whether it extends a
 * selection or overrides a click on a link or zone. Copy-protected documents and unreadable
 * content are refused with alerts. CreateZoneAtPercentRect and its float form scale by the crop
 * box and reject bad rectangles and pages. The fixture fixes the preferences and ID counters, then
 * registers and activates the tool.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/PageReading.h"
#include "platform/host/ToolDriver.h"
#include "plugin/base/AppInfo.h"
#include "plugin/base/Preferences.h"
#include "plugin/zones/ZoneCreation.h"
#include "plugin/zones/ZoneTool.h"
#include "reader/PageContentReader.h"
#include "tests/support/ScratchFolder.h"
#include "tests/zones/ZoneFixture.h"

namespace {

// Preferences that say what every key of a new zone is, so none is detected.
void SetFixedPreferences() {
  // Nonzero DefaultZone and DefaultOrient fix the type and the orientation; 0 means detect them
  // from the page content, as the automatic tests set.
  gPrefs.DefaultZone = 1;
  gPrefs.DefaultOrient = 1;
  gPrefs.TextLayout = 1;
  gPrefs.ResSetting = 2;
  gPrefs.CustomRes = 300;
  gPrefs.ColorDepth = 3;
}

// The zoning tool registered and active over the ten-page document.
class ZoneToolTest : public ZoneTest {
 protected:
  ZoneToolTest() {
    // The product name begins the alert text that the permission test compares.
    std::strcpy(gAppInfo.productName, "Vesk");
    gPrefs = Preferences{};
    SetFixedPreferences();
    // Both ID counters start at 1 so that the expected IDs count from 1; the tool and automation
    // counters advance separately.
    gZoneToolNextID = 1;
    gAutomationNextID = 1;
    RegisterZoneTool(gPlugInId);
    CallHost<acroview::SetActiveTool>(&gZoneTool, HostBool{1});
  }
  ~ZoneToolTest() override {
    // Guarded, since the view may be closed by then, as one test does.
    RunGuarded([] { CallHost<acroview::SetActiveTool>(nullptr, HostBool{1}); });
    gPrefs = Preferences{};
    gAppInfo = AppInfo{};
  }

  HostView& View() { return test.host().Views().Find(view); }
  // Flags go straight to DragOnPage. The tests use 1 to force a new rectangle and 2 to extend the
  // selection.
  bool Drag(int page, double x0, double y0, double x1, double y1, std::int32_t flags = 0) {
    return DragOnPage(View(), PagePoint{page, x0, y0}, x1, y1, flags);
  }
};

TEST_F(ZoneToolTest, ActivationGivesTheToolACurrentZoneAndDeactivationEndsIt) {
  EXPECT_EQ(CallHost<acroview::ActiveTool>(), &gZoneTool);
  EXPECT_EQ(CallHost<acroview::ToolType>(&gZoneTool), AtomOf("QRNC:VeskZoneTool"));
  // Activation alone creates the current zone and makes our type the view's selection.
  ASSERT_NE(gCurrentAnnot, nullptr);
  EXPECT_EQ(CallHost<acroview::SelectionType>(view), ourType);
  CallHost<acroview::SetActiveTool>(nullptr, HostBool{1});
  EXPECT_EQ(gCurrentAnnot, nullptr);
  EXPECT_EQ(CallHost<acroview::SelectionType>(view), 0);
  // Without an active view the current zone goes all the same.
  CallHost<acroview::SetActiveTool>(&gZoneTool, HostBool{1});
  CallHost<acroview::CloseView>(view, HostBool{1});
  view = nullptr;
  ASSERT_NE(gCurrentAnnot, nullptr);
  CallHost<acroview::SetActiveTool>(nullptr, HostBool{1});
  EXPECT_EQ(gCurrentAnnot, nullptr);
  EXPECT_TRUE(test.host().Alerts().empty());
}

TEST_F(ZoneToolTest, ADragMakesAZoneOfAtLeastTwelvePointsInsideTheCropBox) {
  struct Case {
    const char* what;
    double zoom;
    int page;
    double x0, y0, x1, y1;
    std::vector<double> zone;  // {left, top, right, bottom}; empty: no zone
  };
  // Case one is 21.9 − 10 = 11.9 points wide at zoom 10, below 12, so no zone is made. "Past the
  // page" clips 250 to 200 and −20 to 0. Case five clips to a crop box with left 50 and top 80,
  // and case six lies wholly outside that box.
  const std::vector<Case> cases = {
      {"11.9 by 50 points", 10, 0, 10, 90, 21.9, 40, {}},
      {"exactly 12 by 12", 1, 0, 10, 90, 22, 78, {10, 90, 22, 78}},
      {"corners reversed", 1, 0, 60, 20, 30, 70, {30, 70, 60, 20}},
      {"past the page", 1, 0, 150, 50, 250, -20, {150, 50, 200, 0}},
      {"past a crop box off the origin", 1, 1, 40, 90, 100, 50, {50, 80, 100, 50}},
      {"wholly outside the crop box", 1, 1, 160, 50, 190, 10, {}},
  };
  std::int32_t id = 1;
  for (const Case& c : cases) {
    // Window size and zoom are set again for every case, because the first case zooms to 10.
    HostPV().SetWindowSize(2100, 1100);
    HostPV().SetZoom(c.zoom);
    const int before = mirror->GetPage(c.page)->GetAnnotCount();
    EXPECT_TRUE(Drag(c.page, c.x0, c.y0, c.x1, c.y1)) << c.what;
    CPDFPage& page = *mirror->GetPage(c.page);
    if (c.zone.empty()) {
      EXPECT_EQ(page.GetAnnotCount(), before) << c.what;
      EXPECT_EQ(CountSelectedZones(view), 0) << c.what;
      // A refused drag still leaves the tool with a current zone.
      ASSERT_NE(gCurrentAnnot, nullptr) << c.what;
      continue;
    }
    ASSERT_EQ(page.GetAnnotCount(), before + 1) << c.what;
    // The new zone is appended after the page's existing annotations.
    const CPDFAnnot& zone = *page.GetAnnot(before);
    EXPECT_EQ(Points(zone), c.zone) << c.what;
    // IDs advance only for zones that are made; the refused first case takes none, so the first
    // zone made gets 1.
    const std::pair<const char*, std::int32_t> keys[] = {
        {"Vertical", 0},    {"ZoneType", ZONE_TEXT}, {"ID", id++},
        {"TextLayout", 1},  {"UsePreferences", 1},   {"Resolution", 2},
        {"CustomRes", 300}, {"ColorDepth", 3},       {"ContinuousZones", 0}};
    for (const auto& [key, value] : keys)
      EXPECT_EQ(zone.GetIntValue(key), value) << c.what << " " << key;
    EXPECT_EQ(
        Selected(),
        std::vector<CZoneAnnot*>{const_cast<CZoneAnnot*>(dynamic_cast<const CZoneAnnot*>(&zone))})
        << c.what;
    // Cleared so that the next case's selection holds only its own zone.
    CallHost<acroview::ClearSelection>(view, HostBool{1});
  }
}

TEST_F(ZoneToolTest, TheExtendFlagDecidesWhetherTheNewZoneJoinsAnExistingSelection) {
  struct Case {
    std::int32_t flags;
    bool oneSelected;
    std::vector<int> selectedIds;
  };
  const std::vector<Case> cases = {
      {0, false, {1}}, {0, true, {100}}, {2, true, {100, 1}}, {2, false, {1}}};
  for (const Case& c : cases) {
    // Reactivating gives every case a fresh current zone; the counter and page 0 are reset too, so
    // the new zone is always ID 1.
    CallHost<acroview::SetActiveTool>(nullptr, HostBool{1});
    CallHost<acroview::SetActiveTool>(&gZoneTool, HostBool{1});
    gZoneToolNextID = 1;
    while (mirror->GetPage(0)->GetAnnotCount() > 0) mirror->GetPage(0)->RemoveAnnot(0);
    RecordingZone* first = AddZone(0, 10, 90, 40, 60);
    first->SetIntValue("ID", 100);
    if (c.oneSelected) {
      ASSERT_TRUE(Click(first, 0));
    }
    ASSERT_TRUE(Drag(0, 100, 90, 150, 30, c.flags));
    std::vector<int> ids;
    for (CZoneAnnot* zone : Selected()) ids.push_back(zone->GetIntValue("ID"));
    EXPECT_EQ(ids, c.selectedIds) << c.flags << " " << c.oneSelected;
  }
}

TEST_F(ZoneToolTest, WithoutCopyPermissionTheToolWarnsAndMakesNoZone) {
  ScratchFolder folder;
  const std::string locked = folder.File("locked.pdf");
  // qpdf writes an encrypted copy with an empty user password and text extraction denied.
  ASSERT_EQ(std::system(("qpdf --encrypt '' owner 256 --extract=n -- " + std::string(kPagesPdf) +
                         " " + locked)
                            .c_str()),
            0);
  TestDocument document(locked);
  const AVDoc lockedView = CallHost<acroview::OpenView>(document.doc(), 0);
  // 0x10 is the standard PDF permission bit for copying or extracting content.
  EXPECT_EQ(CallHost<pdmodel::Permissions>(document.doc()) & 0x10, 0);
  // The drag is still reported as handled, but no zone is added and a single alert is shown.
  EXPECT_TRUE(DragOnPage(test.host().Views().Find(lockedView), PagePoint{0, 10, 90}, 100, 30, 0));
  EXPECT_EQ(FindDocByAVDoc(lockedView)->GetPage(0)->GetAnnotCount(), 0);
  ASSERT_EQ(test.host().Alerts().size(), 1u);
  EXPECT_EQ(test.host().Alerts()[0].text,
            "Vesk: PDF security does not permit extracting text from this document.");
  CallHost<acroview::CloseView>(lockedView, HostBool{1});
}

// A press on a page of another document in its own view, which the test closes.
class OtherView {
 public:
  OtherView(TestHost& test, const char* path) : document_(path) {
    handle = CallHost<acroview::OpenView>(document_.doc(), 0);
    host = &test.host().Views().Find(handle);
    mirror = FindDocByAVDoc(handle);
  }
  ~OtherView() {
    RunGuarded([&] { CallHost<acroview::CloseView>(handle, HostBool{1}); });
    // Clears the reader that ReadPages may have installed, so later tests run without one.
    gPageReader = nullptr;
  }
  // Lets zones read the document's pages.
  void ReadPages() {
    InstallPageReader();
    BeginPageReadPass();
  }
  AVDoc handle;
  HostView* host;
  CPDFDoc* mirror;

 private:
  TestDocument document_;
};

TEST_F(ZoneToolTest, AClickGoesToTheHostToAZoneOrStartsANewRectangle) {
  OtherView other(test,
                  VESK_TEST_PDF_DIR "/stored-zones.pdf");  // a link at [10 10 60 40] on page 1
  CPDFPage& page = *other.mirror->GetPage(1);
  auto* zone =
      new CZoneAnnot(FixedFromInt(100), FixedFromInt(300), FixedFromInt(200), FixedFromInt(200));
  zone->SetIntValue("ZoneType", ZONE_TEXT);
  page.AddAnnot(zone, -2);
  struct Case {
    const char* what;
    double x, y;
    std::int32_t flags;
    bool handled;
    int newZones;
    bool zoneSelected;
  };
  // A plain press on a link is left to the host, so it is not handled. Flag 1 makes a new zone
  // anywhere. A plain press on a zone selects it, and a press on empty page draws a new zone.
  const std::vector<Case> cases = {
      {"on the host's link", 30, 20, 0, false, 0, false},
      {"on the link with the new-rectangle flag", 30, 20, 1, true, 1, false},
      {"on a zone", 150, 250, 0, true, 0, true},
      {"on a zone with the new-rectangle flag", 150, 250, 1, true, 1, false},
      {"on empty page", 300, 500, 0, true, 1, false},
  };
  for (const Case& c : cases) {
    // Cleared each case so that zoneSelected reflects only this press.
    CallHost<acroview::ClearSelection>(other.handle, HostBool{1});
    const int before = page.GetAnnotCount();
    EXPECT_EQ(DragOnPage(*other.host, PagePoint{1, c.x, c.y}, c.x + 40, c.y - 40, c.flags),
              c.handled)
        << c.what;
    EXPECT_EQ(page.GetAnnotCount() - before, c.newZones) << c.what;
    EXPECT_EQ(zone->IsSelected(), c.zoneSelected) << c.what;
  }
}

// Automatic type and orientation come from the page's text under the zone.
TEST_F(ZoneToolTest, AutomaticPreferencesDetectTheTypeFromTheContent) {
  OtherView hello(test, VESK_TEST_PDF_DIR "/hello.pdf");  // "Hello, world." at 72 720, 12 points
  // Installs the page reader that content detection needs; the test after this one runs without
  // it.
  hello.ReadPages();
  gPrefs.DefaultZone = 0;
  gPrefs.DefaultOrient = 0;
  // The first drag covers the text at 72, 720 and the second covers an empty area, which is
  // detected as graphic.
  ASSERT_TRUE(DragOnPage(*hello.host, PagePoint{0, 60, 740}, 160, 710, 0));
  ASSERT_TRUE(DragOnPage(*hello.host, PagePoint{0, 300, 400}, 400, 300, 0));
  const CPDFPage& page = *hello.mirror->GetPage(0);
  ASSERT_EQ(page.GetAnnotCount(), 2);
  EXPECT_EQ(page.GetAnnot(0)->GetIntValue("ZoneType"), ZONE_TEXT);
  EXPECT_EQ(page.GetAnnot(0)->GetIntValue("Vertical"), 0);
  EXPECT_EQ(page.GetAnnot(1)->GetIntValue("ZoneType"), ZONE_GRAPHIC);
  // Fixed preferences read nothing: a table zone on an empty area, vertical as asked.
  gPrefs.DefaultZone = 2;
  gPrefs.DefaultOrient = 2;
  ASSERT_TRUE(DragOnPage(*hello.host, PagePoint{0, 300, 200}, 400, 100, 0));
  EXPECT_EQ(page.GetAnnot(2)->GetIntValue("ZoneType"), ZONE_TABLE);
  EXPECT_EQ(page.GetAnnot(2)->GetIntValue("Vertical"), 1);
  EXPECT_TRUE(test.host().Alerts().empty());
}

// Without a page reader the content cannot be read: the error is shown once and no zone is kept.
TEST_F(ZoneToolTest, AZoneWhoseContentCannotBeReadIsNotKept) {
  gPrefs.DefaultZone = 0;
  EXPECT_TRUE(Drag(0, 10, 90, 100, 30));
  // The automation call with detection fails the same way, giving the second alert.
  EXPECT_FALSE(CreateZoneAtPercentRect(view, 0, 10, 10, 90, 90, AUTO_ZONE_DETECT));
  EXPECT_EQ(mirror->GetPage(0)->GetAnnotCount(), 0);
  ASSERT_EQ(test.host().Alerts().size(), 2u);
  EXPECT_NE(test.host().Alerts()[0].text.find("(Code 14)"), std::string::npos);
  // Neither refused zone used up an ID.
  EXPECT_EQ(gZoneToolNextID, 1);
}

TEST_F(ZoneToolTest, PercentagesScaleByTheCropBoxRightAndTopAndBadRectanglesAreRefused) {
  OtherView letter(test, VESK_TEST_PDF_DIR "/hello.pdf");
  // Automation zones take their custom resolution and depth from these globals, as the key checks
  // below show, and not from gPrefs.
  gAutomationCustomRes = 240;
  gAutomationColorDepth = 1;
  gPrefs.TextLayout = 0;
  ASSERT_TRUE(Drag(0, 10, 90, 100, 30));  // the tool's counter is its own
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    int page;
    double left, bottom, right, top;
    bool floats;
    std::int32_t code;
    bool made;
  };
  // PRESERVE and FLOW make text zones with that layout, and TABLE makes a table zone with layout
  // 0. The refused cases pass code 1 and are rejected before the code matters. The document has
  // only page 0.
  const std::vector<Case> cases = {
      {"whole percentages", 0, 10, 10, 50, 50, false, AUTO_ZONE_PRESERVE, true},
      {"float percentages", 0, 10, 10, 50, 50, true, AUTO_ZONE_FLOW, true},
      {"the whole crop box", 0, 0, 0, 100, 100, false, AUTO_ZONE_TABLE, true},
      {"above 100", 0, 10, 10, 5400, 50, false, 1, false},
      {"below 0", 0, -10, 10, 50, 50, false, 1, false},
      {"left beyond right", 0, 50, 10, 10, 50, false, 1, false},
      {"bottom beyond top", 0, 10, 50, 50, 10, true, 1, false},
      {"no width", 0, 10, 10, 10, 50, false, 1, false},
      {"not a number", 0, nan, 10, 50, 50, true, 1, false},
      {"negative page", -1, 10, 10, 50, 50, false, 1, false},
      {"page beyond the last", 1, 10, 10, 50, 50, false, 1, false},
  };
  const CPDFPage& page = *letter.mirror->GetPage(0);
  for (const Case& c : cases) {
    const int before = page.GetAnnotCount();
    const bool made =
        c.floats ? CreateZoneAtPercentRectF(letter.handle, c.page, float(c.left), float(c.bottom),
                                            float(c.right), float(c.top), c.code)
                 : CreateZoneAtPercentRect(letter.handle, c.page, std::int32_t(c.left),
                                           std::int32_t(c.bottom), std::int32_t(c.right),
                                           std::int32_t(c.top), c.code);
    EXPECT_EQ(made, c.made) << c.what;
    EXPECT_EQ(page.GetAnnotCount() - before, c.made ? 1 : 0) << c.what;
  }
  ASSERT_EQ(page.GetAnnotCount(), 3);
  // W = 612 / 100 and H = 792 / 100 in 16.16, truncated before the product.
  const std::vector<Fixed> example = {4010800, 25952250, 20054000, 5190450};
  // The integer and float 10, 10, 50, 50 cases give the same rectangle. Left = 10 × 401080 =
  // 4010800 and top = 50 × 519045 = 25952250.
  for (int i = 0; i < 2; ++i) {
    FixedRect r;
    page.GetAnnot(i)->GetRect(&r);
    EXPECT_EQ(std::vector<Fixed>({r.left, r.top, r.right, r.bottom}), example) << i;
  }
  struct Keys {
    std::int32_t zoneType, textLayout, id;
  };
  // IDs 1 to 3 show that the automation counter runs apart from the tool's, which the earlier drag
  // had advanced.
  const Keys keys[] = {
      {ZONE_TEXT, LAYOUT_PRESERVE, 1}, {ZONE_TEXT, LAYOUT_FLOW, 2}, {ZONE_TABLE, 0, 3}};
  for (int i = 0; i < 3; ++i) {
    const CPDFAnnot& zone = *page.GetAnnot(i);
    EXPECT_EQ(zone.GetIntValue("ZoneType"), keys[i].zoneType) << i;
    EXPECT_EQ(zone.GetIntValue("TextLayout"), keys[i].textLayout) << i;
    EXPECT_EQ(zone.GetIntValue("ID"), keys[i].id) << i;
    EXPECT_EQ(zone.GetIntValue("Vertical"), 0) << i;
    EXPECT_EQ(zone.GetIntValue("UsePreferences"), 1) << i;
    EXPECT_EQ(zone.GetIntValue("Resolution"), RES_CUSTOM) << i;
    EXPECT_EQ(zone.GetIntValue("CustomRes"), 240) << i;
    EXPECT_EQ(zone.GetIntValue("ColorDepth"), 1) << i;
    // Automation zones get ContinuousZones −1, where drawn zones get 0.
    EXPECT_EQ(zone.GetIntValue("ContinuousZones"), -1) << i;
  }
}

TEST_F(ZoneToolTest, AutomationCodeZeroDetectsWhateverTheToolPreferenceSays) {
  OtherView hello(test, VESK_TEST_PDF_DIR "/hello.pdf");
  hello.ReadPages();
  gPrefs.DefaultZone = 2;
  // Code 0 detects the type although DefaultZone is 2: text over the words and graphic on the
  // empty area. Code 9 is expected to give a text zone.
  ASSERT_TRUE(
      CreateZoneAtPercentRect(hello.handle, 0, 10, 88, 30, 94, AUTO_ZONE_DETECT));  // over the text
  ASSERT_TRUE(CreateZoneAtPercentRect(hello.handle, 0, 50, 30, 70, 50, AUTO_ZONE_DETECT));  // empty
  ASSERT_TRUE(CreateZoneAtPercentRect(hello.handle, 0, 50, 30, 70, 50, AUTO_ZONE_GRAPHIC));
  ASSERT_TRUE(CreateZoneAtPercentRect(hello.handle, 0, 50, 30, 70, 50, 9));
  std::vector<std::int32_t> types;
  const CPDFPage& page = *hello.mirror->GetPage(0);
  for (int i = 0; i < page.GetAnnotCount(); ++i)
    types.push_back(page.GetAnnot(i)->GetIntValue("ZoneType"));
  EXPECT_EQ(types, (std::vector<std::int32_t>{ZONE_TEXT, ZONE_GRAPHIC, ZONE_GRAPHIC, ZONE_TEXT}));
}

}  // namespace
