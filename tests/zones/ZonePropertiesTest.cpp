/*
 * Drives the zone properties dialog with scripted answers over zones of the test document. A table
 * of cases checks which keys OK writes and in which order, and that Cancel writes none. Another
 * test makes the host return no window, and expects an alert with code 3 and no writes. The
 * fixture installs the dialog resources. On teardown it checks that no modal state or window is
 * left, then resets the driver.
 */
#include <gtest/gtest.h>

#include "platform/mfc/Dialog.h"
#include "platform/mfc/DialogDriver.h"
#include "platform/win/WindowSystem.h"
#include "plugin/base/Preferences.h"
#include "plugin/zones/ZonePropertiesCommand.h"
#include "tests/zones/ZoneFixture.h"

namespace {

// Resource ids of the dialog and of the controls that the scripted steps address.
constexpr unsigned kDialog = 102, kType = 1103, kResolution = 1114, kDpi = 1119, kDepth = 1116,
                   kUsePrefs = 1106;

class ZonePropertiesTest : public ZoneTest {
 protected:
  ZonePropertiesTest() {
    SetDialogResources(VeskModule());
    InstallZonePropertiesDialog();
  }
  ~ZonePropertiesTest() override {
    EXPECT_FALSE(test.host().Modal().Modal());
    EXPECT_EQ(test.host().Modal().WindowCount(), 0u);
    SetDialogResources(nullptr);
    ResetDialogDriver();
  }
};

// The real dialog over a zone of the test document: OK writes the keys in order, Cancel nothing.
TEST_F(ZonePropertiesTest, OkWritesTheKeysInOrderAndCancelWritesNothing) {
  struct Case {
    const char* what;
    std::vector<DialogStep> steps;
    std::vector<const char*> writes;
    std::vector<std::pair<const char*, int>> keys;
  };
  // The first case types 5000 dpi but expects CustomRes 1200, so the typed value is limited before
  // it is stored. The second case clicks the preferences box and writes no CustomRes at all.
  // Cancel leaves ZoneType at its starting 0.
  const Case cases[] = {
      {"graphic at 5000 dpi, true colour",
       {DialogStep::Select(kType, 2), DialogStep::Select(kResolution, 4),
        DialogStep::SetText(kDpi, "5000"), DialogStep::Select(kDepth, 3),
        DialogStep::Click(kIdDialogOk)},
       {"ZoneType", "Vertical", "UsePreferences", "TextLayout", "Resolution", "CustomRes",
        "ColorDepth"},
       {{"ZoneType", 2},
        {"Resolution", 4},
        {"CustomRes", 1200},
        {"ColorDepth", 3},
        {"UsePreferences", 0}}},
      {"table with the preferences",
       {DialogStep::Select(kType, 1), DialogStep::Click(kUsePrefs), DialogStep::Click(kIdDialogOk)},
       {"ZoneType", "Vertical", "UsePreferences", "TextLayout", "Resolution", "ColorDepth"},
       {{"ZoneType", 1}, {"UsePreferences", 1}, {"Resolution", gPrefs.ResSetting}}},
      {"cancel",
       {DialogStep::Select(kType, 2), DialogStep::Click(kIdDialogCancel)},
       {},
       {{"ZoneType", 0}}},
  };
  for (const Case& c : cases) {
    RecordingZone* zone = AddZone(0, 72, 720, 216, 648);
    // UsePreferences and Resolution start at 0 so that the expected values can only come from the
    // dialog. changed is cleared so it lists only the dialog's writes.
    zone->SetIntValue("UsePreferences", 0);
    zone->SetIntValue("Resolution", 0);
    zone->changed.clear();
    ScriptDialogAnswer({kDialog, c.steps});
    zone->ShowProperties(view);
    EXPECT_EQ(zone->changed, Atoms(c.writes)) << c.what;
    for (const auto& [key, value] : c.keys)
      EXPECT_EQ(zone->GetIntValue(key), value) << c.what << ": " << key;
    // Every scripted answer must be used up, which shows that the dialog really opened.
    EXPECT_EQ(WaitingDialogAnswers(), 0u) << c.what;
  }
  EXPECT_TRUE(test.host().Alerts().empty());
}

// No host window object: message 33006 with code 3, no dialog, no key written.
TEST_F(ZonePropertiesTest, NoHostWindowShowsCodeThree) {
  test.host()
      .Served(TableId::AcroView)
      .Serve<acroview::NewHostWindow>(+[](std::int32_t, std::int32_t, void*, ExtensionId, void*) {
        // A null handle from NewHostWindow makes the command fail before any dialog runs.
        return HostWindowHandle{nullptr};
      });
  RecordingZone* zone = AddZone(0, 72, 720, 216, 648);
  ScriptDialogAnswer({kDialog, {DialogStep::Select(kType, 2), DialogStep::Click(kIdDialogOk)}});
  zone->ShowProperties(view);
  EXPECT_TRUE(zone->changed.empty());
  ASSERT_EQ(test.host().Alerts().size(), 1u);
  EXPECT_NE(test.host().Alerts()[0].text.find("(Code 3)"), std::string::npos)
      << test.host().Alerts()[0].text;
  EXPECT_EQ(WindowCount(), 1u);  // the view's own window only
}

}  // namespace
