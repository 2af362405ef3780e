/*
 * Tests how the output file and format are chosen when zones are saved. In one path, a save dialog
 * is answered by the scripted dialog driver and logged as a FileDialogRequest. In the automation
 * path, gAutomationPath and gAutomationFormat are read and no dialog is shown. The fixture loads
 * the dialog resources and points gPrefs.OutputDir at a scratch folder, and its destructor resets
 * the driver and those globals so that each test starts alike. Two free tests cover
 * ReplaceExtension on awkward paths and LookupWordCallback against the word list set in gWordList.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "layout/WordList.h"
#include "platform/mfc/DialogDriver.h"
#include "platform/mfc/FileDialog.h"
#include "plugin/base/PlugInGlobals.h"
#include "plugin/base/Preferences.h"
#include "plugin/base/WordLookup.h"
#include "plugin/extract/AutomationRequest.h"
#include "plugin/extract/ExtractZones.h"
#include "plugin/extract/OutputFile.h"
#include "plugin/extract/OutputFormats.h"
#include "resources/VeskResources.h"
#include "tests/support/RuntimeLocaleScope.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The chosen filter number counts these pairs from 1, as the cases show: 1 ANSI, 2 OEM, 3 Unicode,
// 4 RTF.
constexpr const char* kTextFilters =
    "ANSI Text (*.txt)|*.txt|OEM Text (*.txt)|*.txt|Unicode Text (*.txt)|*.txt|Rich Text Format "
    "(*.rtf)|*.rtf||";

class OutputChoiceTest : public ::testing::Test {
 protected:
  OutputChoiceTest() {
    SetDialogResources(VeskModule());
    ResetDialogDriver();
    ClearFileDialogLog();
    // Becomes the initialFolder every dialog request must carry.
    std::strcpy(gPrefs.OutputDir, folder.path().c_str());
  }
  // Puts the globals back to their defaults so that automation settings left by one test do not
  // steer the next.
  ~OutputChoiceTest() override {
    SetDialogResources(nullptr);
    ResetDialogDriver();
    gPrefs.OutputDir[0] = '\0';
    gAutomationFormat = AUTOMATION_TEXT;
    gAutomationPath[0] = '\0';
  }

  ScratchFolder folder;
};

TEST_F(OutputChoiceTest, TheSaveDialogOffersTheTextAndRtfFormatsAndMapsTheChosenFilterToItsSlot) {
  struct Case {
    const char* what;
    int zones, type;
    // With no answer scripted for a null name, the dialog ends without a choice and
    // ChooseOutputFile returns false.
    const char* chosen;  // null: the dialog is cancelled
    unsigned filter;
    bool ok;
    int slot;
    std::string path;
  };
  // A type of -1 stands for mixed zones; a name given without an extension, like "c", takes the
  // default "txt".
  const Case cases[] = {
      {"one text zone, ANSI", 1, 0, "a.txt", 1, true, OUT_ANSI_TEXT, folder.File("a.txt")},
      {"one table zone, OEM", 1, 1, "b.txt", 2, true, OUT_OEM_TEXT, folder.File("b.txt")},
      {"mixed zones, Unicode, default extension", 3, -1, "c", 3, true, OUT_UNICODE_TEXT,
       folder.File("c.txt")},
      {"one text zone, rich text", 1, 0, "d.rtf", 4, true, OUT_RTF, folder.File("d.rtf")},
      {"cancelled", 2, 0, nullptr, 0, false, OUT_NONE, ""},
  };
  for (const Case& c : cases) {
    // Cleared every round so that the size check below counts only this call's dialog.
    ClearFileDialogLog();
    if (c.chosen != nullptr)
      ScriptDialogAnswer({kFileDialogAnswer, {DialogStep::ChooseFile(c.chosen, c.filter)}});
    int slot = OUT_NONE;
    std::string path;
    EXPECT_EQ(ChooseOutputFile("report", c.zones, c.type, &slot, &path, kCommandSaveZones), c.ok)
        << c.what;
    if (c.ok) {
      EXPECT_EQ(slot, c.slot) << c.what;
      EXPECT_EQ(path, c.path) << c.what;
    }
    // Exactly one save dialog opens in every case, the cancelled one included, and the request is
    // the same whatever the zone count or type.
    ASSERT_EQ(FileDialogLog().size(), 1u) << c.what;
    const FileDialogRequest& request = FileDialogLog()[0];
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.defaultExtension, "txt");
    EXPECT_EQ(request.fileName, "report");
    EXPECT_EQ(request.filter, kTextFilters);
    EXPECT_EQ(request.initialFolder, folder.path().string());
    EXPECT_EQ(request.flags, kFileOverwritePrompt | kFileHideReadOnly | kFileNoChangeDir);
  }
}

// The default extension stays "txt", as for text: a bare name saves the bitmap as ".txt".
TEST_F(OutputChoiceTest, ALoneGraphicZoneIsOfferedOnlyAsABitmap) {
  ScriptDialogAnswer({kFileDialogAnswer, {DialogStep::ChooseFile("zone", 1)}});
  int slot = OUT_NONE;
  std::string path;
  // One zone of type 2, a graphic zone, gets only the bitmap filter, so filter 1 maps to
  // OUT_BITMAP here and not to ANSI text.
  EXPECT_TRUE(ChooseOutputFile("report", 1, 2, &slot, &path, kCommandSaveZones));
  EXPECT_EQ(slot, OUT_BITMAP);
  EXPECT_EQ(path, folder.File("zone.txt"));
  ASSERT_EQ(FileDialogLog().size(), 1u);
  EXPECT_EQ(FileDialogLog()[0].filter, "Windows Bitmap (*.bmp)|*.bmp||");
  EXPECT_EQ(FileDialogLog()[0].defaultExtension, "txt");
}

TEST_F(OutputChoiceTest, TheAutomationTakesItsPathAndFormatAndMakesTheFolder) {
  struct Case {
    const char* what;
    int format, zones, type;
    bool ok;
    int slot;
    const char* file;  // the path answered, in the new folder
  };
  const Case cases[] = {
      {"text of mixed zones", AUTOMATION_TEXT, 2, -1, true, OUT_ANSI_TEXT, "out.txt"},
      {"text of one table zone", AUTOMATION_TEXT, 1, 1, true, OUT_ANSI_TEXT, "out.txt"},
      {"text of one graphic zone: a bitmap at the path as given", AUTOMATION_TEXT, 1, 2, true,
       OUT_BITMAP, "out.txt"},
      {"rich text of one text zone", AUTOMATION_RTF_OR_BITMAP, 1, 0, true, OUT_RTF, "out.txt"},
      {"rich text of one table zone", AUTOMATION_RTF_OR_BITMAP, 1, 1, true, OUT_RTF, "out.txt"},
      {"rich text of mixed zones", AUTOMATION_RTF_OR_BITMAP, 3, -1, true, OUT_RTF, "out.txt"},
      {"bitmap of one graphic zone", AUTOMATION_RTF_OR_BITMAP, 1, 2, true, OUT_BITMAP, "out.bmp"},
      {"JPEG of one graphic zone, from its bitmap", AUTOMATION_JPEG, 1, 2, true, OUT_BITMAP,
       "out.jpg"},
      {"JPEG of two zones", AUTOMATION_JPEG, 2, 2, false, OUT_NONE, "out.txt"},
      {"unknown format", 7, 1, 0, false, OUT_NONE, "out.txt"},
  };
  for (const Case& c : cases) {
    // Removed so that each case proves ChooseOutputFile makes the folder itself, even when it
    // returns false.
    std::filesystem::remove_all(folder.File("new"));
    std::strcpy(gAutomationPath, folder.File("new/out.txt").c_str());
    gAutomationFormat = c.format;
    int slot = OUT_NONE;
    std::string path;
    EXPECT_EQ(ChooseOutputFile("", c.zones, c.type, &slot, &path, kCommandAutomationExtract), c.ok)
        << c.what;
    if (c.ok) {
      EXPECT_EQ(slot, c.slot) << c.what;
    }
    // The answered path is checked in failing cases as well. A bitmap keeps ".txt" under
    // AUTOMATION_TEXT but takes ".bmp" under AUTOMATION_RTF_OR_BITMAP and ".jpg" under
    // AUTOMATION_JPEG.
    EXPECT_EQ(path, folder.File("new/") + c.file) << c.what;
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("new"))) << c.what;
  }
  EXPECT_TRUE(FileDialogLog().empty());
}

// Only a dot after the last separator counts: "/a.b/report" gains ".bmp", "x.tar.gz" loses only
// "gz", and the 400-character folder checks that long paths are not cut.
TEST(ReplaceExtensionTest, ReplacesTheRealExtensionOfAPathOfAnyLength) {
  const std::string longFolder = "/" + std::string(400, 'd') + "/";
  struct Case {
    std::string path, expected;
  };
  const Case cases[] = {
      {"/out/report.txt", "/out/report.bmp"},
      {"C:\\out\\report", "C:\\out\\report.bmp"},
      {"/a.b/report", "/a.b/report.bmp"},
      {"x.tar.gz", "x.tar.bmp"},
      {"ab", "ab.bmp"},
      {"", ".bmp"},
      {longFolder + "name.jpeg", longFolder + "name.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceExtension(c.path, "bmp"), c.expected) << c.path;
}

TEST(LookupWordCallbackTest, LooksTheStemUpInTheLoadedWordList) {
  RuntimeLocaleScope locale("English_United States.1252");
  ScratchFolder folder;
  folder.Write("words.dic", "connect\nrun\n");
  CWordList list;
  ASSERT_EQ(list.Load(folder.File("words.dic").c_str()), 1);
  // Before gWordList is set, every lookup answers 0.
  EXPECT_EQ(LookupWordCallback("run"), 0) << "no word list loaded";
  gWordList = &list;
  struct Case {
    std::string word;
    int found;
  };
  // "Running" and "connected" are found through the stems "run" and "connect", with case ignored.
  // "runner" is not found, and a 300-character word returns 0.
  const Case cases[] = {
      {"Running", 1}, {"connected", 1}, {"connect", 1},
      {"runner", 0},  {"xyz", 0},       {std::string(300, 'a'), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LookupWordCallback(c.word.c_str()), c.found) << c.word;
  // Cleared because list is local and would dangle once the test returns.
  gWordList = nullptr;
}

}  // namespace
