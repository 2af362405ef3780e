/*
 * Exercises zone annotations through the ZoneTest fixture: each test adds zones with AddZone,
 * drives them by key presses, value writes, rectangle changes, the properties dialog, selection
 * and cloning, then checks the keys recorded in `changed`, the areas invalidated in `pageView` and
 * the alerts the host collected. Host services are replaced with `Serve<...>` lambdas, and plugin
 * hooks are replaced through the globals `gZonePropertiesDialog` and `gRunZoneCommand`. These
 * lambdas capture nothing so that unary `+` can turn them into function pointers, which is why the
 * state they touch lives in statics and globals.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/WindowSystem.h"
#include "tests/zones/ZoneFixture.h"

namespace {

// Each row gives the zone's starting type, text layout and vertical value, the key pressed, the
// keys that press must write, and whether OnKeyDown reports the key as handled. For example, Tab
// writes ZoneType for types 0 to 2 but is refused at type 3. 'F' needs layout 1 on a type-0 zone.
TEST_F(ZoneTest, KeysChangeTypeLayoutAndOrientationWhenTheirConditionHolds) {
  struct Case {
    int type, layout, vertical;
    std::uint16_t key;
    std::vector<const char*> writes;
    bool answer;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, '\t', {"ZoneType"}, true},
      {1, 0, 0, '\t', {"ZoneType"}, true},
      {2, 0, 0, '\t', {"ZoneType"}, true},
      {3, 0, 0, '\t', {}, false},
      {3, 0, 0, 'X', {"ZoneType"}, true},
      {0, 0, 0, 'x', {}, false},
      {0, 1, 0, 'F', {"UsePreferences", "TextLayout"}, true},
      {0, 1, 0, 'f', {"UsePreferences", "TextLayout"}, true},
      {0, 0, 0, 'F', {}, false},
      {1, 1, 0, 'F', {}, false},
      {0, 0, 0, 'p', {"UsePreferences", "TextLayout"}, true},
      {0, 0, 0, 'G', {"ZoneType"}, true},
      {2, 0, 0, 'g', {}, false},
      {0, 0, 0, 'T', {"ZoneType"}, true},
      {1, 0, 0, 'T', {}, false},
      {0, 0, 0, 'V', {"Vertical"}, true},
      {1, 0, 1, 'v', {}, false},
      {1, 0, 1, 'H', {"Vertical"}, true},
      {0, 0, -1, 'H', {"Vertical"}, true},
      {2, 0, 1, 'H', {}, false},
      {2, 0, 0, 'V', {}, false},
      {0, 0, 0, 'Q', {}, false},
  };
  for (const Case& c : cases) {
    RecordingZone* zone = AddZone(0, 10, 90, 100, 50, c.type);
    zone->SetIntValue("TextLayout", c.layout);
    zone->SetIntValue("Vertical", c.vertical);
    // Clears the writes made by the two setup calls above, so the comparison sees only what
    // OnKeyDown wrote.
    zone->changed.clear();
    // Labels a failing row; the key is printed as its number, so Tab shows as 9.
    const std::string what = std::to_string(c.type) + "/" + std::to_string(c.layout) + "/" +
                             std::to_string(c.vertical) + " key " + std::to_string(c.key);
    EXPECT_EQ(zone->OnKeyDown(c.key, 0), c.answer) << what;
    EXPECT_EQ(zone->changed, Atoms(c.writes)) << what;
  }
  // The third zone added comes from the type-2 Tab row. The guard skips the check if the page
  // holds no annotation at that index.
  if (auto* tabbed = static_cast<RecordingZone*>(mirror->GetPage(0)->GetAnnot(2))) {
    EXPECT_EQ(tabbed->GetIntValue("ZoneType"), ZONE_TEXT);  // graphic wraps round to text
  }
  EXPECT_TRUE(test.host().Alerts().empty());
}

// Each row writes one key with the edit capability granted or refused. The document must be marked
// modified exactly once only when editing is allowed. A repaint is expected only for ZoneType,
// TextLayout and Vertical on page 0; a zone on page 9 gets none.
TEST_F(ZoneTest, AKeyChangeMarksTheDocumentAndRepaintsOnlyVisibleZonesForDrawnKeys) {
  struct Case {
    const char* key;
    bool canEdit;
    int page;
    bool modified;
    bool repainted;
  };
  const std::vector<Case> cases = {
      {"ZoneType", true, 0, true, true},      {"ZoneType", false, 0, false, true},
      {"ZoneType", true, 9, true, false},     {"TextLayout", true, 0, true, true},
      {"Vertical", true, 0, true, true},      {"ID", true, 0, true, false},
      {"ColorDepth", false, 0, false, false},
  };
  // Statics, because the captureless lambdas below cannot capture locals.
  static bool canEdit = true;
  static int marks = 0;
  test.host().Served(TableId::Base).Serve<base::HasCapability>(+[](const char*) {
    return HostBool{canEdit};
  });
  test.host()
      .Served(TableId::PDModel)
      .Serve<pdmodel::SetDocumentFlags>(+[](DocHandle, std::int32_t flags) {
        // Counts only calls whose flags are exactly kDocModified.
        if (flags == kDocModified) ++marks;
      });
  for (const Case& c : cases) {
    canEdit = c.canEdit;
    RecordingZone* zone = AddZone(c.page, 10, 90, 100, 50);
    // Reset after AddZone, so that any marking done while adding the zone is not counted.
    marks = 0;
    const std::size_t before = invalidations.Areas(pageView).size();
    zone->SetIntValue(c.key, 1);
    const std::string what = std::string(c.key) + " page " + std::to_string(c.page);
    EXPECT_EQ(marks == 1, c.modified) << what;
    EXPECT_EQ(invalidations.Areas(pageView).size() > before, c.repainted) << what;
  }
}

// The assertion at the start makes sure another document's view is active. SetRect must then add
// exactly two areas to the zone's own page view: the old rectangle at left 10 and the new one at
// left 20, hence the differing left edges.
TEST_F(ZoneTest, ARectChangeRepaintsTheOldAndTheNewAreaInTheZonesOwnView) {
  RecordingZone* zone = AddZone(0, 10, 90, 100, 50);
  // Another document's view is the active one: the zone still repaints in its own.
  TestDocument other(VESK_TEST_PDF_DIR "/hello.pdf");
  const AVDoc otherView = CallHost<acroview::OpenView>(other.doc(), 0);
  ASSERT_EQ(CallHost<acroview::ActiveView>(), otherView);
  const std::size_t before = invalidations.Areas(pageView).size();
  zone->SetRect(FixedFromInt(20), FixedFromInt(80), FixedFromInt(60), FixedFromInt(40));
  ASSERT_EQ(invalidations.Areas(pageView).size(), before + 2);
  EXPECT_NE(invalidations.Areas(pageView)[before].left,
            invalidations.Areas(pageView)[before + 1].left);
  // Closes the extra view opened for this test.
  CallHost<acroview::CloseView>(otherView, HostBool{1});
}

// Every rectangle conversion now raises kErrBadArgument. Each framed operation must turn that into
// exactly one alert carrying its own code, and leave no frame open afterwards. The key-down row
// shares code 12 with the key-changed row and must still report the key as handled.
TEST_F(ZoneTest, AHostErrorInAFramedOperationShowsOneAlertWithItsCode) {
  RecordingZone* zone = AddZone(0, 10, 90, 100, 50);
  test.host()
      .Served(TableId::AcroView)
      .Serve<acroview::PageToDeviceRect>(
          +[](PageViewHandle, const FixedRect*, DeviceRect*) { Host::Raise(kErrBadArgument); });
  struct Case {
    const char* what;
    std::function<void()> run;
    int code;
  };
  const std::vector<Case> cases = {
      {"key changed", [&] { zone->SetIntValue("ZoneType", 1); }, 12},
      {"select", [&] { zone->Select(pageView, true); }, 9},
      {"deselect", [&] { zone->Deselect(pageView, true); }, 10},
      {"invalidate", [&] { zone->Invalidate(); }, 13},
      {"properties", [&] { zone->ShowProperties(view); }, 8},
      {"key down", [&] { EXPECT_TRUE(zone->OnKeyDown('X', 0)); }, 12},
  };
  for (const Case& c : cases) {
    // Cleared per row so the size check counts only that row's alert.
    test.host().Alerts().clear();
    c.run();
    ASSERT_EQ(test.host().Alerts().size(), 1u) << c.what;
    EXPECT_NE(test.host().Alerts()[0].text.find("(Code " + std::to_string(c.code) + ")"),
              std::string::npos)
        << c.what << ": " << test.host().Alerts()[0].text;
  }
  EXPECT_EQ(test.host().FrameDepth(), 0u);
}

// Filled in by ScriptedDialog below: how often it ran, the parent window it got, and the
// properties it hands back.
std::vector<std::string> gDialogWrites;
ZoneProperties gChosen{};
int gDialogs = 0;
WindowHandle gParent = 0;

// Replaces the properties dialog: copies gChosen into the result and reports the dialog as
// accepted.
bool ScriptedDialog(CZoneAnnot*, std::int32_t, const FixedRect&, WindowHandle parent,
                    ZoneProperties* out) {
  ++gDialogs;
  gParent = parent;
  *out = gChosen;
  return true;
}

// A zone with ContinuousZones set to 1 opens no dialog and writes nothing. Otherwise the chosen
// properties are written in a fixed key order. CustomRes is written only in the row whose
// resolution is 4.
TEST_F(ZoneTest, PropertiesWriteTheChosenKeysInOrderAndSkipContinuousZones) {
  gZonePropertiesDialog = &ScriptedDialog;
  struct Case {
    int continuous, resolution;
    std::vector<const char*> writes;
  };
  const std::vector<Case> cases = {
      {1, 4, {}},
      {0, 3, {"ZoneType", "Vertical", "UsePreferences", "TextLayout", "Resolution", "ColorDepth"}},
      {0,
       4,
       {"ZoneType", "Vertical", "UsePreferences", "TextLayout", "Resolution", "CustomRes",
        "ColorDepth"}},
  };
  for (const Case& c : cases) {
    RecordingZone* zone = AddZone(3, 10, 90, 100, 50);
    zone->SetIntValue("ContinuousZones", c.continuous);
    zone->changed.clear();
    gDialogs = 0;
    // Only the resolution differs between rows.
    gChosen = ZoneProperties{1, 0, 0, 1, c.resolution, 600, 3};
    zone->ShowProperties(view);
    EXPECT_EQ(gDialogs, c.continuous == 1 ? 0 : 1);
    EXPECT_EQ(zone->changed, Atoms(c.writes)) << c.resolution;
  }
  // The dialog's parent is the view's own platform window, which lives as long as the view.
  const WindowHandle window = test.host().Views().Find(view).Window();
  EXPECT_EQ(gParent, window);
  EXPECT_TRUE(WindowExists(window));
  EXPECT_TRUE(test.host().Alerts().empty());
  CallHost<acroview::CloseView>(view, HostBool{1});
  EXPECT_FALSE(WindowExists(window));
}

// Three zones are clicked, with 0 as the second argument for the first click and 2 for the rest,
// and all three must end up selected. Copy must then run kCommandCopyZones once for the whole
// selection rather than once per zone.
TEST_F(ZoneTest, CopyRunsTheCopyCommandOnceForTheWholeSelection) {
  static std::vector<std::int32_t> commands;
  commands.clear();
  // Records each command instead of running it; `commands` is static for the same reason as the
  // hooks above.
  gRunZoneCommand = +[](std::int32_t command) { commands.push_back(command); };
  for (int i = 0; i < 3; ++i) Click(AddZone(0, 10 + 50 * i, 90, 40 + 50 * i, 50), i == 0 ? 0 : 2);
  ASSERT_EQ(Selected().size(), 3u);
  void* selection = CallHost<acroview::SelectionData>(view);
  EXPECT_TRUE(gSelectionServer.canCopy(view, selection));
  EXPECT_TRUE(gSelectionServer.copy(view, selection));
  EXPECT_EQ(commands, std::vector<std::int32_t>{kCommandCopyZones});
}

// The clone, owned here through unique_ptr, must be a CZoneAnnot with no page that is not selected
// yet equals the original. It may be copied but neither cut nor pasted.
TEST_F(ZoneTest, ACloneHasNoPageIsNotSelectedAndRefusesCutAndPaste) {
  RecordingZone* zone = AddZone(0, 10, 90, 100, 50);
  Click(zone, 0);
  ASSERT_TRUE(zone->IsSelected());
  std::unique_ptr<CCosObject> clone(zone->Clone());
  auto* copy = dynamic_cast<CZoneAnnot*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetPage(), nullptr);
  EXPECT_FALSE(copy->IsSelected());
  EXPECT_TRUE(copy->IsEqual(zone));
  EXPECT_FALSE(copy->CanCut());
  EXPECT_FALSE(copy->CanPaste());
  EXPECT_TRUE(copy->CanCopy());
}

}  // namespace
