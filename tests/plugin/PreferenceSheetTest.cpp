/*
 * Checks the preference sheet in two ways. One is copying values between a Preferences record and
 * PreferenceValues, where stored texts are cut to their fields and the font map is replaced. The
 * other is the Preferences command over the global gPrefs, driven by a scripted dialog. Each
 * dialog test installs the sheet, queues its answer with ScriptDialogAnswer before calling
 * gShowPreferences, and clears that hook when it ends. TearDown frees both custom font maps before
 * resetting gPrefs, so no list or value carries into the next test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/host/HostPageView.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/DialogDriver.h"
#include "platform/win/WindowSystem.h"
#include "plugin/base/AppInfo.h"
#include "plugin/base/FontList.h"
#include "plugin/shell/PreferenceSheetCommand.h"
#include "resources/VeskResources.h"
#include "tests/support/DialogFixture.h"
#include "tests/support/TestHost.h"
#include "ui/PreferencesCommand.h"

namespace {

class PreferenceSheetTest : public DialogFixture {
 protected:
  PreferenceSheetTest() : DialogFixture(VeskModule()) {}
  // The lists are freed before gPrefs is reassigned, since the reset overwrites the pointer and
  // would lose the list.
  void TearDown() override {
    FreeFontList(prefs.RTFExport.customFontMap);
    FreeFontList(gPrefs.RTFExport.customFontMap);
    gPrefs = Preferences{};
    DialogFixture::TearDown();
  }

  // A record of the test's own, so the store test never touches gPrefs.
  Preferences prefs = {};
};

TEST_F(PreferenceSheetTest, StoredTextsAreCutToTheirFieldsAndTheFontMapIsReplaced) {
  PreferenceValues values = PreferenceValuesOf(prefs);
  values.outputDir = std::string(300, 'd');
  values.imageSubText = std::string(2000, 'i');
  values.textColor = 0x123456;
  values.fontMap = {
      1,
      1,
      {{"Arial-BoldMT", "Arial", kFontCustom}, {std::string(400, 'n'), "Symbol", kFontCustom}}};
  // An existing list is set so the store has a map to replace; after the store the head is the new
  // first entry, not "Old".
  prefs.RTFExport.customFontMap = NewFontList({{"Old", "Courier New", kFontCustom}});
  // Texts longer than their fields are cut: 300 characters of output folder keep 263, 2000 of
  // image text keep 1023, and the 400-character font name keeps 255.
  StorePreferenceValues(values, prefs);
  EXPECT_EQ(std::string(prefs.OutputDir), std::string(263, 'd'));
  EXPECT_EQ(std::string(prefs.ASCIIExport.ImageSubText), std::string(1023, 'i'));
  EXPECT_EQ(prefs.TextColor, 0x123456);
  EXPECT_EQ(prefs.RTFExport.FontMapType, 1);
  ASSERT_NE(prefs.RTFExport.customFontMap, nullptr);
  EXPECT_STREQ(prefs.RTFExport.customFontMap->name, "Arial-BoldMT");
  ASSERT_NE(prefs.RTFExport.customFontMap->link, nullptr);
  EXPECT_EQ(std::strlen(prefs.RTFExport.customFontMap->link->name), 255u);
  // Both mappings are kept, in the order given, and the list ends after the second.
  EXPECT_EQ(prefs.RTFExport.customFontMap->link->link, nullptr);

  // Reading back gives the cut text and both mappings, so a round trip loses only length.
  const PreferenceValues back = PreferenceValuesOf(prefs);
  EXPECT_EQ(back.outputDir, std::string(263, 'd'));
  ASSERT_EQ(back.fontMap.customMap.size(), 2u);
  EXPECT_EQ(back.fontMap.customMap[0].mappedName, "Arial");
}

// The Preferences command over gPrefs: Apply stores at once and a later Cancel keeps it.
TEST_F(PreferenceSheetTest, ApplyThenCancelKeepsWhatApplyStored) {
  InstallPreferenceSheet();
  std::strcpy(gPrefs.OutputDir, "/opt/vesk");
  gPrefs.HighlightText = 1;
  gPrefs.ASCIIExport.Wrap = 1;
  gPrefs.ASCIIExport.WrapWidth = 255;
  gPrefs.CustomRes = 72;
  ScriptDialogAnswer(
      {kAnyDialog,
       {DialogStep::Click(1208), DialogStep::Click(12321), DialogStep::Select(12320, 3),
        DialogStep::SetText(1601, "80"), DialogStep::Click(kIdDialogCancel)}});
  // HighlightText flips from 1 to 0 and stays after Cancel, so that change was stored before
  // Cancel. WrapWidth stays 255 although "80" is typed, because Cancel drops edits made after the
  // last store.
  gShowPreferences(nullptr);
  EXPECT_EQ(gPrefs.HighlightText, 0);
  EXPECT_EQ(gPrefs.ASCIIExport.WrapWidth, 255);
  EXPECT_STREQ(gPrefs.OutputDir, "/opt/vesk");
  // The driver reported no problem with any scripted step.
  EXPECT_TRUE(TakeDialogProblems().empty());
  gShowPreferences = nullptr;
}

// OK draws the shown page again, so zones take the new colours; Cancel draws nothing.
TEST_F(PreferenceSheetTest, OkRedrawsTheShownPage) {
  TestHost test;
  // Recording starts before the view opens, so every invalidation of its page is captured.
  const CInvalidationRecording invalidations;
  InstallPreferenceSheet();
  HostDocument& doc = test.host().Documents().Open(VESK_TEST_PDF_DIR "/hello.pdf");
  HostView& view = test.host().Views().Open(doc);
  test.host().Documents().Close(doc);
  const HostPageView& pageView = view.PageView();
  // Cancel runs first and OK last, so the last recorded area belongs to the OK redraw.
  for (const unsigned button : {kIdDialogCancel, kIdDialogOk}) {
    SCOPED_TRACE(button);
    const int redraws = pageView.Redraws();
    ScriptDialogAnswer({kAnyDialog, {DialogStep::Click(button)}});
    gShowPreferences(nullptr);
    EXPECT_EQ(pageView.Redraws(), redraws + (button == kIdDialogOk ? 1 : 0));
  }
  ASSERT_FALSE(invalidations.Areas(pageView.Handle()).empty());
  // The last area covers the whole page, from 0,0 to 612,792.
  const DeviceRect page = invalidations.Areas(pageView.Handle()).back();
  EXPECT_EQ(std::vector<int>({page.left, page.top, page.right, page.bottom}),
            std::vector<int>({0, 0, 612, 792}))
      << "the whole page at 100 %";
  test.host().Views().Close(view);
  gShowPreferences = nullptr;
}

}  // namespace
