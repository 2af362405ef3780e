// The vesk-host command line run on a script, as a user would run it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/win/Registry.h"
#include "tests/support/CommandRun.h"
#include "tests/support/ScratchFolder.h"

namespace {

CommandRun RunHost(const std::string& arguments) {
  return RunCommand(std::string(VESK_HOST_PATH) + " " + arguments);
}

class VeskHostTest : public ::testing::Test {
 protected:
  VeskHostTest() { folder.Write("english.dic", "apple\n"); }

  // A copy of the one-line document the plug-in may write zones into.
  std::string CopyHello() {
    std::filesystem::copy_file(std::string(VESK_TEST_PDF_DIR) + "/hello.pdf", folder.File("hello.pdf"));
    return folder.File("hello.pdf");
  }

  std::string Options() {
    return "--registry " + folder.File("registry") + " --install " + folder.path().string() + " --script " +
           folder.File("script");
  }
  ScratchFolder folder;
};

TEST_F(VeskHostTest, AScriptDrivesThePlugInThroughTheHostsMenusAndToolbar) {
  folder.Write("script", std::string("# a document, the plug-in's commands, then help without a guide\n"
                                     "open ") + VESK_TEST_PDF_DIR + "/hello.pdf\n"
                                     "menus\n"
                                     "toolbar\n"
                                     "menu QRNC:VeskHelp\n"
                                     "close\n");
  const CommandRun run = RunHost(Options());
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* expected : {"  Vesk Zone [QRNC:VeskZone]\n", "QRNC:VeskCopyZoneButton \"Vesk Extract Zone to Clipboard\"\n",
                               "alert (icon 3): Vesk: Help file not available.\n"}) {
    EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
  }
}

TEST_F(VeskHostTest, AZoneDrawnWithTheToolIsCopiedAndStoredOnSave) {
  const std::string hello = CopyHello();
  // Text zones whatever their content, so the copy puts text on the clipboard.
  setenv("VESK_REGISTRY", folder.File("registry").c_str(), 1);
  ASSERT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\QRN\\Vesk\\Zones", "DefaultZone",
                                 RegistryDword(1)));
  unsetenv("VESK_REGISTRY");
  folder.Write("script", "open " + hello +
                             "\n"
                             "button QRNC:VeskZoneButton\n"
                             "drag 1 50.5 760 300 650.25\n"
                             "button QRNC:VeskCopyZoneButton\n"
                             "clipboard\n"
                             "save\n"
                             "zones 1\n");
  const CommandRun run = RunHost(Options());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("text\nHello, world."), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("QRNC_Vesk <</Type/CPDFAnnot/Subtype/QRNC_VeskZone/Rect["), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("/ZoneType 0/Vertical 0/TextLayout 0/ID 1/"), std::string::npos) << run.output;
  // The zone was written into the file, so it is there when the document is opened again.
  folder.Write("script", "open " + hello + "\nzones 1\n");
  const CommandRun reopened = RunHost(Options());
  EXPECT_NE(reopened.output.find("/Subtype/QRNC_VeskZone/"), std::string::npos) << reopened.output;
}

TEST_F(VeskHostTest, TheAboutCommandShowsTheProductAndTheModulesVersion) {
  folder.Write("script", "answer 157 show click:1\nmenu QRNC:VeskAbout\n");
  const CommandRun run = RunHost(Options());
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* shown : {"dialog \"About Vesk\"\n", "  1064 STATIC \"Vesk\"\n", "  1065 STATIC \"1.0.0\"\n",
                            "  1066 STATIC \"1.0.0\"\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
  }
}

// The zone the tool drew (graphic, following the preferences) becomes a text zone of its own that
// keeps its line breaks; saved, it reloads so.
TEST_F(VeskHostTest, AZonesPropertiesChangeItAndTheChangeIsSaved) {
  const std::string hello = CopyHello();
  folder.Write("script", "open " + hello +
                             "\n"
                             "button QRNC:VeskZoneButton\n"
                             "drag 1 50 760 300 650\n"
                             "answer 102 click:1106 select:1103=0 click:1100 show click:1\n"
                             "properties\n"
                             "save\n"
                             "close\n"
                             "open " + hello + "\n"
                             "zones 1\n");
  const CommandRun run = RunHost(Options());
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* shown : {"dialog \"Zone Properties\"\n", "  1103 COMBOBOX \"Text\" selection=0\n",
                            "  1100 BUTTON \"&Preserve Line Breaks\" checked\n", "  1685 STATIC \"Left: 8.17\"\n",
                            "  1114 COMBOBOX \"Current Zoom\" hidden selection=0\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
  }
  EXPECT_NE(run.output.find("/ZoneType 0/Vertical 0/TextLayout 1/ID 1/UsePreferences 0/"), std::string::npos)
      << run.output;
}

TEST_F(VeskHostTest, TheDeleteKeyRemovesTheSelectedZone) {
  const std::string hello = CopyHello();
  folder.Write("script", "open " + hello +
                             "\n"
                             "button QRNC:VeskZoneButton\n"
                             "drag 1 50 760 300 650\n"
                             "key 127\n"
                             "save\n"
                             "zones 1\n");
  const CommandRun run = RunHost(Options());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("QRNC_VeskZone"), std::string::npos) << run.output;
  folder.Write("script", "open " + hello + "\nkey 127\n");
  EXPECT_NE(RunHost(Options()).output.find("key: the selection did not take the key"), std::string::npos);
}

TEST_F(VeskHostTest, AFailingCommandStopsTheScriptWithStatusOne) {
  struct Case {
    const char* script;
    const char* reason;
  } const kCases[] = {
      {"menu QRNC:VeskCopyZone\nmenus\n", "menu QRNC:VeskCopyZone: disabled"},
      {"open /nonexistent.pdf\n", "/nonexistent.pdf: cannot open"},
      {"close\n", "close: no document is open"},
      {"frobnicate\n", "unknown command: frobnicate"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.script);
    folder.Write("script", c.script);
    const CommandRun run = RunHost(Options());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("File [File]"), std::string::npos);
  }
  EXPECT_EQ(RunHost("--no-such-option").status, 2);
}

}  // namespace
