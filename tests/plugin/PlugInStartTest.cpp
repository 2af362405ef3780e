// The real plug-in library in the host: table imports, init's steps and failures, what it puts into
// the host's menus and toolbar, and unload.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>

#include "platform/host/Host.h"
#include "platform/host/PlugInLoader.h"
#include "platform/host/ToolDriver.h"
#include "platform/win/PlatformVersion.h"
#include "platform/win/Registry.h"
#include "platform/win/ShellOpen.h"
#include "plugin/shell/PlugInEntry.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestHost.h"

namespace {

TEST(PlugInSetupTest, VersionsAndTablesDecideTheLoad) {
  // Tables are asked for in this order, and a withheld table ends the asking there: withholding
  // PDModel leaves AcroView and Win unasked.
  const std::vector<std::string> kAllTables = {"AcroSupport", "Cos", "PDModel", "AcroView", "Win"};
  // A host at 0x30000 agrees on 0x20000, and a host at 0x10000 is refused before any table is
  // asked for. Withholding Win, the last table, still fails the load after every table was asked
  // for.
  struct Case {
    std::uint32_t hostVersion;
    const char* withheld;
    std::uint32_t agreed;
    bool loads;
    std::vector<std::string> asked;
  } const kCases[] = {
      {0x30000, nullptr, 0x20000, true, kAllTables},
      {0x20000, nullptr, 0x20000, true, kAllTables},
      {0x10000, nullptr, 0x10000, false, {}},
      {0x20000, "PDModel", 0x20000, false, {"AcroSupport", "Cos", "PDModel"}},
      {0x20000, "AcroSupport", 0x20000, false, {"AcroSupport"}},
      {0x20000, "Win", 0x20000, false, kAllTables},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << c.hostVersion << " " << (c.withheld ? c.withheld : "-"));
    Host host;
    if (c.withheld != nullptr) host.WithholdTable(c.withheld);
    PlugInLoader loader;
    EXPECT_EQ(loader.Load(VESK_PLUGIN_PATH, host, c.hostVersion), c.loads) << loader.error();
    EXPECT_EQ(loader.AgreedVersion(), c.agreed);
    EXPECT_EQ(host.TableRequests(), c.asked);
  }
}

TEST(PlugInSetupTest, SetupAndHandshakeTakeTheirOneVersionOnly) {
  TestHost test;
  const HostTable* base = test.host().Table(TableId::Base);
  struct Case {
    std::uint32_t version, recordVersion;
    bool accepted;
  } const kCases[] = {{0x20000, 0x20000, true},
                      {0x20000, 0x10000, false},
                      {0x10000, 0x20000, false},
                      {0x30000, 0x30000, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.version << " " << c.recordVersion);
    // Setup accepts only when both its argument and the record's version are 0x20000, and only
    // then fills in the handshake pointer.
    SetupRecord setup{c.recordVersion, 5, base, nullptr};
    EXPECT_EQ(PlugInSetup(c.version, &setup) != 0, c.accepted);
    EXPECT_EQ(setup.handshake != nullptr, c.accepted);
    // hostData is prefilled so the check after the call shows the handshake leaves those bytes as
    // they were.
    HandshakeRecord handshake{{1, 2, 3, 4, 5, 6}, 0, nullptr, nullptr, nullptr, nullptr};
    // The handshake answers by its own version alone, whatever setup accepted.
    EXPECT_EQ(PlugInHandshake(c.version, &handshake) != 0, c.version == kHandshakeVersion);
    EXPECT_EQ(handshake.hostData[5], 6) << "the host's bytes stay";
  }
}

// A host with the plug-in loaded, its registry and install folder in a scratch folder.
class PlugInStartTest : public ::testing::Test {
 protected:
  // The registry is redirected and the platform version set before Load, so the plug-in sees only
  // the test's values.
  void SetUp() override {
    setenv("VESK_REGISTRY", folder.File("registry").c_str(), 1);
    SetPlatformVersion({5, 1});
    ASSERT_TRUE(loader.Load(VESK_PLUGIN_PATH, host)) << loader.error();
  }
  // Unload runs before the version and registry are restored, and the version is reset so the next
  // test starts at 5.1.
  void TearDown() override {
    loader.Unload();
    SetPlatformVersion({5, 1});
    unsetenv("VESK_REGISTRY");
  }

  // Writes the word list and points the Install value at its folder; Start is where the plug-in
  // looks for it.
  void SetInstallFolder(const std::string& words) {
    std::filesystem::create_directory(folder.File("install"));
    folder.Write("install/english.dic", words);
    WriteRegistryValue(RegistryRoot::LocalMachine, "SOFTWARE\\QRN\\Vesk\\Paths", "Install",
                       RegistryString(folder.File("install")));
  }

  ScratchFolder folder;
  Host host;
  PlugInLoader loader;
};

TEST(PlugInInitTest, FailuresShowTheirMessageAndKeepWhatWasMade) {
  // The old platform stops init before any menu item is made; a missing Tools menu or toolbar
  // fails after the About item was made, a missing menu bar before it, and a missing word list
  // only warns.
  struct Case {
    const char* name;
    std::function<void(Host&)> breakHost;
    bool withWords;
    const char* alert;  // empty: none
    int icon;
    bool initialised;
    bool aboutItemMade;
  } const kCases[] = {
      {"complete", [](Host&) {}, true, "", 0, true, true},
      {"old platform",
       [](Host&) {
         SetPlatformVersion({3, 51});
       },
       true, "Vesk: Plugin cannot run on this version of Windows.", 3, false, false},
      {"no Tools menu", [](Host& h) { h.Menus().TakeAway("Tools"); }, true,
       "Vesk Error: Menubar initialization error.", 1, false, true},
      {"no menu bar", [](Host& h) { h.Menus().TakeAwayBar(); }, true,
       "Vesk Error: Menubar initialization error.", 1, false, false},
      {"no toolbar", [](Host& h) { h.Toolbar().TakeAway(); }, true,
       "Vesk Error: Toolbar initialization error.", 1, false, true},
      {"no new buttons", [](Host& h) { h.Toolbar().RefuseNewButtons(); }, true,
       "Vesk Error: Toolbar initialization error.", 1, false, true},
      {"no word list", [](Host&) {}, false,
       "Vesk Warning: Could not initialize English dictionary.", 2, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own registry file and host, so nothing one case wrote or broke reaches
    // the next.
    ScratchFolder scratch;
    setenv("VESK_REGISTRY", scratch.File("registry").c_str(), 1);
    Host caseHost;
    // The host is broken before Load, so the plug-in already meets the fault during Start.
    c.breakHost(caseHost);
    PlugInLoader caseLoader;
    ASSERT_TRUE(caseLoader.Load(VESK_PLUGIN_PATH, caseHost)) << caseLoader.error();
    // The word list is set up after Load and before Start, which is when it is looked for.
    if (c.withWords) {
      std::filesystem::create_directory(scratch.File("install"));
      scratch.Write("install/english.dic", "apple\nbanana\n");
      WriteRegistryValue(RegistryRoot::LocalMachine, "SOFTWARE\\QRN\\Vesk\\Paths", "Install",
                         RegistryString(scratch.File("install")));
    }
    EXPECT_EQ(caseLoader.Start(), c.initialised);
    if (c.alert[0] == '\0') {
      EXPECT_TRUE(caseHost.Alerts().empty());
    } else {
      ASSERT_EQ(caseHost.Alerts().size(), 1u);
      EXPECT_EQ(caseHost.Alerts()[0].text, c.alert);
      EXPECT_EQ(caseHost.Alerts()[0].icon, c.icon);
    }
    EXPECT_EQ(caseHost.Menus().FindItem("QRNC:VeskAbout") != nullptr, c.aboutItemMade);
    // No menu reference is left held, on the failing paths too.
    EXPECT_EQ(caseHost.Menus().OutstandingReferences(), 0);
    caseLoader.Unload();
    // Preferences are written back only after a complete init.
    EXPECT_EQ(RegistryKeyExists(RegistryRoot::CurrentUser, "Software\\QRN\\Vesk\\General"),
              c.initialised);
    // The version is reset after each case because the old-platform case changes it.
    SetPlatformVersion({5, 1});
  }
  unsetenv("VESK_REGISTRY");
}

TEST_F(PlugInStartTest, MenusAndToolbarHoldTheCommandsInTheirPlaces) {
  SetInstallFolder("apple\n");
  ASSERT_TRUE(loader.Start()) << loader.error();
  // The plug-in's items land under Edit's Preferences, at the end of Tools after Article, in their
  // own Extensions submenu, and under both Help submenus.
  const std::string expected =
      "File [File]\n"
      "  Open... [Open]\n"
      "  Close [Close]\n"
      "  Save [Save]\n"
      "Edit [Edit]\n"
      "  Copy [Copy]\n"
      "  Preferences [Prefs]\n"
      "    General... [GeneralPrefs]\n"
      "    Vesk... [QRNC:VeskPreferences]\n"
      "Tools [Tools]\n"
      "  Hand [Hand]\n"
      "  Select Text [Select]\n"
      "  Article [Thread]\n"
      "  Vesk Zone [QRNC:VeskZone]\n"
      "Extensions [Extensions]\n"
      "  Vesk [QRNC:VeskMainMenu]\n"
      "    &Copy Zone to Clipboard [QRNC:VeskCopyZone]\n"
      "    &Extract Zone to File... [QRNC:VeskSaveZone]\n"
      "    - [sep]\n"
      "    Extract &All Zones... [QRNC:VeskExtractAllZones]\n"
      "Help [Help]\n"
      "  Extensions Help [UsingExtensions]\n"
      "    Vesk Online Guide [QRNC:VeskHelp]\n"
      "  About Extensions [AboutExtensions]\n"
      "    Vesk... [QRNC:VeskAbout]\n";
  EXPECT_EQ(host.Menus().Describe(), expected);
  EXPECT_EQ(host.Menus().OutstandingReferences(), 0);

  // Only the zone item has a marked procedure; the About, Preferences and Help items have no
  // enabled procedure.
  struct Procs {
    const char* item;
    bool execute, enabled, marked;
  } const kItems[] = {
      {"QRNC:VeskAbout", true, false, false},          {"QRNC:VeskPreferences", true, false, false},
      {"QRNC:VeskHelp", true, false, false},           {"QRNC:VeskZone", true, true, true},
      {"QRNC:VeskCopyZone", true, true, false},        {"QRNC:VeskSaveZone", true, true, false},
      {"QRNC:VeskExtractAllZones", true, true, false},
  };
  for (const Procs& p : kItems) {
    SCOPED_TRACE(p.item);
    const MenuItemObject* item = host.Menus().FindItem(p.item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->procs.execute != nullptr, p.execute);
    EXPECT_EQ(item->procs.enabled != nullptr, p.enabled);
    EXPECT_EQ(item->procs.marked != nullptr, p.marked);
  }

  std::vector<std::string> buttons;
  for (const ToolButtonObject* b : host.Toolbar().Placed()) {
    // Separators show as "-", tooltips in quotes, and " picture" for buttons that carry one.
    buttons.push_back((b->separator ? std::string("-") : b->name) +
                      (b->tooltip.empty() ? "" : " \"" + b->tooltip + "\"") +
                      (b->picture ? " picture" : ""));
  }
  // The three plug-in buttons sit after the host's separator and before endToolsGroup.
  const std::vector<std::string> expectedButtons = {
      "open",
      "save",
      "hand",
      "select",
      "-",
      "QRNC:VeskZoneButton \"Vesk Zoning Tool\" picture",
      "QRNC:VeskCopyZoneButton \"Vesk Extract Zone to Clipboard\" picture",
      "QRNC:VeskExtractZoneButton \"Vesk Extract Zone to File\" picture",
      "endToolsGroup",
      "zoomIn",
  };
  EXPECT_EQ(buttons, expectedButtons);
  // The extension name is an atom, turned back into text through the host's atom table.
  EXPECT_STREQ(host.Atoms().ToString(loader.Handshake().extensionName), "QRNC_Vesk");
}

TEST_F(PlugInStartTest, WithoutTheThreadItemTheZoneItemEndsTheToolsMenu) {
  // Removed before Start, so the zone item has to find its place without Article.
  host.Menus().TakeAway("Thread");
  SetInstallFolder("apple\n");
  ASSERT_TRUE(loader.Start()) << loader.error();
  const MenuObject* tools = host.Menus().FindMenu("Tools");
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(tools->items.back()->name, "QRNC:VeskZone");
}

TEST_F(PlugInStartTest, CommandsAreEnabledByTheDocumentAndTheSelectedZones) {
  SetInstallFolder("apple\n");
  ASSERT_TRUE(loader.Start()) << loader.error();
  // Enabled: zone item, copy, save, extract all, zone button, copy button, extract button; then
  // marked.
  auto states = [&] {
    std::string text;
    for (const char* item :
         {"QRNC:VeskZone", "QRNC:VeskCopyZone", "QRNC:VeskSaveZone", "QRNC:VeskExtractAllZones"}) {
      text += CommandEnabled(host.Menus().FindItem(item)->procs) ? '1' : '0';
    }
    for (const char* button :
         {"QRNC:VeskZoneButton", "QRNC:VeskCopyZoneButton", "QRNC:VeskExtractZoneButton"}) {
      text += CommandEnabled(host.Toolbar().Find(button)->procs) ? '1' : '0';
    }
    const bool marked = CommandMarked(host.Menus().FindItem("QRNC:VeskZone")->procs);
    EXPECT_EQ(marked, CommandMarked(host.Toolbar().Find("QRNC:VeskZoneButton")->procs));
    return text + (marked ? " marked" : "");
  };
  // Nothing is enabled without a document, and a disabled command does not run.
  EXPECT_EQ(states(), "0000000");
  EXPECT_EQ(host.Menus().Run("QRNC:VeskCopyZone"), CommandResult::Disabled);

  HostDocument& doc = host.Documents().Open(std::string(VESK_TEST_PDF_DIR) + "/hello.pdf");
  HostView& view = host.Views().Open(doc);
  // Closing the document handle while its view stays open still leaves the zone item, extract all
  // and the zone button enabled; copy and save need a selected zone.
  host.Documents().Close(doc);
  EXPECT_EQ(states(), "1001100");
  // Running the zone button marks the tool, and the menu item and button agree.
  EXPECT_EQ(host.Toolbar().Run("QRNC:VeskZoneButton"), CommandResult::Done);
  EXPECT_EQ(states(), "1001100 marked");
  // A drag on the view selects a zone, which enables copy and save on both the menu and the
  // toolbar.
  DragOnPage(view, {0, 50, 760}, 300, 650, 0);
  EXPECT_EQ(states(), "1111111 marked");
  // A document that forbids copying (permission 0x10) disables them all, a zone selected or not.
  host.Served(TableId::PDModel).Serve<pdmodel::Permissions>(+[](DocHandle) {
    return static_cast<std::int32_t>(~0x10);
  });
  EXPECT_EQ(states(), "0000000 marked");
  // Closing the view keeps the commands disabled and the tool still marked.
  host.Views().Close(view);
  EXPECT_EQ(states(), "0000000 marked");
}

TEST_F(PlugInStartTest, TheGuideGoesToTheShellAndCommandsAreGoneAfterUnload) {
  SetInstallFolder("apple\n");
  ASSERT_TRUE(loader.Start()) << loader.error();

  // Without the guide in the install folder the user is told so.
  EXPECT_EQ(host.Menus().Run("QRNC:VeskHelp"), CommandResult::Done);
  // The missing guide is reported as information, icon 3.
  ASSERT_FALSE(host.Alerts().empty());
  EXPECT_EQ(host.Alerts().back().text, "Vesk: Help file not available.");
  EXPECT_EQ(host.Alerts().back().icon, 3);

  // With the guide there it goes to the shell, and nothing is shown.
  folder.Write("install/OnlineGuide.chm", "guide");
  // The log is cleared so that only this run's shell request is counted.
  ClearShellOpenLog();
  const std::size_t alerts = host.Alerts().size();
  EXPECT_EQ(host.Menus().Run("QRNC:VeskHelp"), CommandResult::Done);
  ASSERT_EQ(ShellOpenLog().size(), 1u);
  EXPECT_EQ(ShellOpenLog()[0].verb, "open");
  EXPECT_EQ(ShellOpenLog()[0].file, folder.File("install/OnlineGuide.chm"));
  EXPECT_EQ(ShellOpenLog()[0].show, kShowDefault);
  // No alert follows a successful open.
  EXPECT_EQ(host.Alerts().size(), alerts);

  loader.Unload();
  // After Unload the item and button are still found but have no procedure to run.
  EXPECT_EQ(host.Menus().Run("QRNC:VeskHelp"), CommandResult::NoProcedure);
  EXPECT_EQ(host.Toolbar().Run("QRNC:VeskZoneButton"), CommandResult::NoProcedure);
}

}  // namespace
