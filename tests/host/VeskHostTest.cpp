// The vesk-host command line run on a script, as a user would run it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/Registry.h"
#include "tests/support/CommandRun.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ScratchFolder.h"

namespace {

CommandRun RunHost(const std::string& arguments) {
  return RunCommand(std::string(VESK_HOST_PATH) + " " + arguments);
}

// The fixture gives each test its own scratch folder. It serves as the install folder, the
// registry file's home and the place for scripts and outputs.
class VeskHostTest : public ::testing::Test {
 protected:
  // The install folder needs an English dictionary; without one the host reports it could not
  // initialise it, as the last registry test shows.
  VeskHostTest() { folder.Write("english.dic", "apple\n"); }

  // A copy of the one-line document the plug-in may write zones into.
  std::string CopyHello() {
    // Tests save zones into this copy, so the fixture file itself never changes.
    std::filesystem::copy_file(std::string(VESK_TEST_PDF_DIR) + "/hello.pdf",
                               folder.File("hello.pdf"),
                               std::filesystem::copy_options::overwrite_existing);
    return folder.File("hello.pdf");
  }

  // Zones drawn with the tool are text zones whatever their content.
  void UseTextZones() {
    // The variable is set only for this scope, so the registry value is written into the same file
    // that RunScript hands the host with --registry.
    const EnvScope registry("VESK_REGISTRY", folder.File("registry"));
    // ASSERT inside a void helper returns only from the helper; the calling test goes on running.
    ASSERT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\QRN\\Vesk\\Zones",
                                   "DefaultZone", RegistryDword(1)));
  }

  // Each call overwrites the one script file, so error messages always name folder.File("script")
  // with a line number.
  CommandRun RunScript(const std::string& script) {
    folder.Write("script", script);
    return RunHost("--registry " + folder.File("registry") + " --install " +
                   folder.path().string() + " --script " + folder.File("script"));
  }

  ScratchFolder folder;
};

TEST_F(VeskHostTest, AScriptDrivesThePlugInThroughTheHostsMenusAndToolbar) {
  // The first line is a comment line of the script language.
  const CommandRun run = RunScript(std::string("# a document, then the plug-in's commands\n"
                                               "open ") +
                                   VESK_TEST_PDF_DIR +
                                   "/hello.pdf\n"
                                   "menus\n"
                                   "toolbar\n"
                                   "close\n");
  // Status 0 means every script line succeeded; the output is printed on failure.
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* expected : {"  Vesk Zone [QRNC:VeskZone]\n",
                               "QRNC:VeskCopyZoneButton \"Vesk Extract Zone to Clipboard\"\n"}) {
    EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
  }
}

TEST_F(VeskHostTest, EachChangeToAZoneIsReportedAndTheZonesAreStoredOnSave) {
  // The copy is needed because this test saves zones into the file.
  const std::string hello = CopyHello();
  UseTextZones();
  // The drag's fractional points are rounded for display: 50.5 becomes 51 and 650.25 becomes 650,
  // and the corners are listed as left, bottom, right, top.
  const CommandRun run = RunScript("open " + hello +
                                   "\n"
                                   "button QRNC:VeskZoneButton\n"
                                   "drag 1 50.5 760 300 650.25\n"
                                   "key p\n"
                                   "button QRNC:VeskCopyZoneButton\n"
                                   "clipboard\n"
                                   "save\n");
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* expected :
       {"page 1: made zone 1 text flow horizontal 51 650 300 760 zoom 24bit\n",
        "page 1: changed zone 1 text preserve horizontal 51 650 300 760 zoom 24bit\n",
        "text\nHello, world."}) {
    EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
  }
  // The zone was written into the file, so it is there when the document is opened again.
  const CommandRun reopened = RunScript("open " + hello + "\nzones 1\n");
  EXPECT_EQ(reopened.output,
            hello + ": 1 page\nzone 1 text preserve horizontal 51 650 300 760 zoom 24bit\n");
}

// The splash picture of the install folder comes first and takes its click; every answer is used.
TEST_F(VeskHostTest, TheAboutCommandShowsTheSplashThenTheProductAndTheModulesVersion) {
  // The host takes its splash picture from the install folder, which is the scratch folder here.
  std::filesystem::copy_file(std::string(VESK_INSTALL_DIR) + "/setup.bmp",
                             folder.File("setup.bmp"));
  const CommandRun run =
      RunScript("answer 134 click:0\nanswer 157 show click:1\nmenu QRNC:VeskAbout\n");
  EXPECT_EQ(run.status, 0) << run.output;
  // The same version string is expected twice, once for the product and once for the modules.
  for (const char* shown : {"dialog \"About Vesk\"\n", "  1064 STATIC \"Vesk\"\n",
                            "  1065 STATIC \"1.0.0\"\n", "  1066 STATIC \"1.0.0\"\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
  }
}

// The zone the tool drew (graphic, following the preferences) becomes a graphic zone of its own at
// 300 dpi in 256 colours; saved, it reloads so.
TEST_F(VeskHostTest, AZonesPropertiesChangeItAndTheChangeIsSaved) {
  const std::string hello = CopyHello();
  const CommandRun run =
      RunScript("open " + hello +
                "\n"
                "button QRNC:VeskZoneButton\n"
                "drag 1 50 760 300 650\n"
                "answer 102 click:1106 select:1114=4 text:1119=300 select:1116=2 show click:1\n"
                "properties\n"
                "save\n");
  EXPECT_EQ(run.status, 0) << run.output;
  // The pixel size follows from the zone: 250 by 110 points at 300 dpi is 250 / 72 * 300 = 1041.7,
  // shown as 1042, and 110 / 72 * 300 = 458.3, shown as 458.
  for (const char* shown :
       {"page 1: changed zone 1 graphic flow horizontal 50 650 300 760 300dpi 8bit\n",
        "dialog \"Zone Properties\"\n", "  1103 COMBOBOX \"Graphic\" selection=2\n",
        "  1119 EDIT \"300\"\n", "  1121 STATIC \"1042 x 458\"\n", "  1109 STATIC \"473 KB\"\n",
        "  1685 STATIC \"Left: 8.17\"\n", "  1102 BUTTON \"&Flow\" hidden checked\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
  }
  const CommandRun reopened = RunScript("open " + hello + "\nzones 1\n");
  EXPECT_EQ(reopened.output,
            hello + ": 1 page\nzone 1 graphic flow horizontal 50 650 300 760 300dpi 8bit\n");
}

// Key 127 deletes the selected zone. The following "zones 1" then lists nothing, so the output
// ends with the removed line.
TEST_F(VeskHostTest, TheDeleteKeyRemovesTheSelectedZone) {
  const std::string hello = CopyHello();
  UseTextZones();
  const CommandRun run = RunScript("open " + hello +
                                   "\n"
                                   "button QRNC:VeskZoneButton\n"
                                   "drag 1 50 760 300 650\n"
                                   "key 127\n"
                                   "zones 1\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output,
            hello + ": 1 page\n" +
                "page 1: made zone 1 text flow horizontal 50 650 300 760 zoom 24bit\n"
                "page 1: removed zone 1 text flow horizontal 50 650 300 760 zoom 24bit\n");
}

// Splits on any whitespace, so line breaks and layout spacing do not affect comparisons.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// A text zone dragged out while the button is held and after the drop, then a graphic zone dropped.
TEST_F(VeskHostTest, ZonesDraggedOutOfThePageReachTheDropTarget) {
  UseTextZones();
  const std::string pdf = VESK_TEST_PDF_DIR "/../../examples/paragraphs.pdf";
  std::filesystem::create_directory(folder.File("drop"));
  const std::string drop = folder.File("drop");
  const CommandRun run =
      RunScript("open " + pdf +
                "\n"
                "button QRNC:VeskZoneButton\n"
                "drag 1 66 720 560 580\n"
                "drop " +
                drop +
                " held:text get:text get:rtf\n"
                "click 1 300 650\n"
                "click 1 400 100\n"  // empty page: the next zone drawn is selected
                "drag 1 66 560 306 420\n"
                "key g\n"
                "drop " +
                drop +
                " get:dib\n"
                "click 1 180 500\n");
  ASSERT_EQ(run.status, 0) << run.output;
  for (const std::string& expected : std::vector<std::string>{
           "drag offers text, Rich Text Format\n",
           "held over text: 2 bytes into " + drop + "/held-text.bin\n", "drag offers dib\n"}) {
    EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
  }
  // The held fetch wrote a space and a NUL, the 2 bytes the output reports.
  EXPECT_EQ(folder.Read("drop/held-text.bin"), std::string(" \0", 2));
  // The zone's words are the page's words from its first, as pdftotext reads them.
  const std::string text = folder.Read("drop/text.bin");
  // The dropped text ends with CR LF and a NUL; the NUL is cut off before splitting into words.
  ASSERT_TRUE(text.ends_with(std::string("\r\n\0", 3)));
  const std::vector<std::string> zoneWords = Words(text.substr(0, text.size() - 1));
  const std::vector<std::string> pageWords =
      Words(RunCommand("pdftotext -layout " + pdf + " -").output);
  // Requiring more than 50 words keeps the comparison meaningful.
  ASSERT_GT(zoneWords.size(), 50u);
  const auto first = std::find(pageWords.begin(), pageWords.end(), "The");
  // Checked first so the range built below stays inside pageWords.
  ASSERT_GE(pageWords.end() - first, static_cast<std::ptrdiff_t>(zoneWords.size()));
  EXPECT_EQ(zoneWords,
            std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(zoneWords.size())));
  EXPECT_TRUE(folder.Read("drop/rtf.bin").starts_with("{\\rtf\\ansi\\ansicpg1252"));
  // A true-colour bitmap of the 240 x 140 point zone at the view's 72 pixels per inch, no file
  // header.
  const std::string dib = folder.Read("drop/dib.bin");
  ASSERT_GE(dib.size(), 40u);
  // The first three 32-bit fields of a BITMAPINFOHEADER are its size, width and height; memcpy
  // avoids reading unaligned memory.
  std::int32_t header[3];
  std::memcpy(header, dib.data(), sizeof header);
  EXPECT_EQ(header[0], 40);
  EXPECT_EQ(header[1], 240);
  EXPECT_EQ(header[2], 140);
  // The zone is 240 by 140 points at 72 dpi, so 240 pixels; at 3 bytes each a row is 720 bytes,
  // already a multiple of 4, so there is no padding for 140 rows.
  EXPECT_EQ(dib.size(), 40u + 720u * 140u);
}

// Every command that fails or has no effect stops the run with status 1 and says why.
TEST_F(VeskHostTest, EachFailureExitsOneWithItsReason) {
  const std::string hello = CopyHello();
  UseTextZones();
  // Neither file is a PDF: one holds text and one is empty, and both must be refused the same way.
  folder.Write("text.pdf", "this is not a PDF\n");
  folder.Write("empty.pdf", "");
  const std::string readOnly = folder.File("read-only.pdf");
  std::filesystem::copy_file(hello, readOnly);
  // Only read permissions are left, so saving over the file must fail.
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
  const std::string locked = folder.File("locked.pdf");
  // The encrypted copy needs the user password, which the host does not have.
  ASSERT_EQ(std::system(("qpdf --encrypt user owner 256 -- " + hello + " " + locked).c_str()), 0);
  const std::string zoned =
      "open " + hello + "\nbutton QRNC:VeskZoneButton\ndrag 1 50 760 300 650\n";
  // 256 name characters plus ".txt" exceed the usual 255-byte limit for a file name, which gives
  // "File name too long".
  const std::string longName = folder.File(std::string(256, 'n') + ".txt");
  // A link to itself, so resolving it fails with "Too many levels of symbolic links".
  ASSERT_EQ(symlink("loop.txt", folder.File("loop.txt").c_str()), 0);
  // Gives the cases a real folder to name through "sub/." and "sub/..".
  std::filesystem::create_directory(folder.path() / "sub");
  const struct {
    const char* what;
    std::string script;
    std::string message;
  } kCases[] = {
      {"extract to file, no answer", zoned + "menu QRNC:VeskSaveZone\n",
       "menu QRNC:VeskSaveZone: the file dialog came up with no answer, so it was cancelled"},
      {"a file type the dialog lacks",
       zoned + "answer 0 file:" + folder.File("a.txt") + "=7\nmenu QRNC:VeskSaveZone\n",
       "the file dialog refused " + folder.File("a.txt") +
           ": it has no type 7 (it offers 1 ANSI Text (*.txt), 2 OEM Text (*.txt), 3 Unicode Text "
           "(*.txt), "
           "4 Rich Text Format (*.rtf))"},
      {"a file answer for a template dialog",
       zoned + "answer 0 file:a.txt\nmenu QRNC:VeskExtractAllZones\n",
       "menu QRNC:VeskExtractAllZones: the file answer a.txt was refused: not a file dialog"},
      {"a control the dialog lacks", zoned + "answer 0 click:999\nmenu QRNC:VeskExtractAllZones\n",
       "menu QRNC:VeskExtractAllZones: the step on control 999 was refused: no such control"},
      {"an answer no dialog takes", "answer 0 click:999\n",
       "vesk-host: 1 dialog answer was never used"},
      {"an answer no box takes", "answer box 6\nanswer box 7\n",
       "vesk-host: 2 message box answers were never used"},
      {"clipboard into a missing folder",
       zoned + "button QRNC:VeskCopyZoneButton\nclipboard " + folder.File("no") + "\n",
       "clipboard " + folder.File("no") + ": No such file or directory"},
      {"a drop into a missing folder", "drop " + folder.File("no") + " get:text\n",
       "drop " + folder.File("no") + " get:text: needs a folder to write into"},
      {"a drop step it cannot read", "drop " + folder.path().string() + " get:png\n",
       "cannot read the step get:png"},
      {"a drop target no drag reaches", "drop " + folder.path().string() + " get:text\n",
       "vesk-host: the drop target was never dragged over"},
      {"a format the drag does not offer",
       zoned + "drop " + folder.path().string() + " get:dib\nclick 1 100 700\n",
       "click 1 100 700: the drop target got nothing: dropped dib"},
      {"a read-only file", "open " + readOnly + "\nsave\n",
       "save: cannot save " + readOnly + ": the file is read-only"},
      {"a name too long for the save dialog",
       zoned + "answer 0 file:" + longName + "=1\nmenu QRNC:VeskSaveZone\n",
       "menu QRNC:VeskSaveZone: the file dialog refused " + longName + ": File name too long"},
      {"a link loop in the save dialog",
       zoned + "answer 0 file:" + folder.File("loop.txt") + "=1\nmenu QRNC:VeskSaveZone\n",
       "the file dialog refused " + folder.File("loop.txt") +
           ": Too many levels of symbolic links"},
      {"a folder's name in the save dialog",
       zoned + "answer 0 file:" + folder.File("sub/.") + "=1\nmenu QRNC:VeskSaveZone\n",
       "the file dialog refused " + folder.File("sub/.") + ": it names no file"},
      {"a save to a folder's parent", "open " + hello + "\nsave " + folder.File("sub/..") + "\n",
       "cannot save " + folder.File("sub/..") + ": Is a directory"},
      {"a picture to a folder's name",
       "open " + hello + "\npicture 1 " + folder.File("sub/.") + "\n",
       "cannot write " + folder.File("sub/.") + ": Is a directory"},
      {"an alert", "menu QRNC:VeskHelp\n", "menu QRNC:VeskHelp: Vesk: Help file not available."},
      {"a disabled item", "menu QRNC:VeskCopyZone\n",
       "menu QRNC:VeskCopyZone: the menu item is disabled"},
      {"a missing file", "open /nonexistent.pdf\n",
       "open /nonexistent.pdf: No such file or directory"},
      {"a folder", "open " + folder.path().string() + "\n",
       "open " + folder.path().string() + ": Is a directory"},
      {"a text file", "open " + folder.File("text.pdf") + "\n",
       "text.pdf: not a PDF file or damaged"},
      {"an empty file", "open " + folder.File("empty.pdf") + "\n",
       "empty.pdf: not a PDF file or damaged"},
      {"a user password", "open " + locked + "\n", "locked.pdf: needs a password"},
      {"no document", "close\n", "close: no document is open"},
      {"an unknown command", "frobnicate\n", "frobnicate: no such command"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A trailing command follows each failing script, so the failure must come from the case's own
    // line.
    const CommandRun run = RunScript(c.script + "menus\n");
    EXPECT_EQ(run.status, 1);
    // Found rather than compared, because the output also holds earlier lines and the script-line
    // prefix.
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

// A command that would do nothing a user could take it to have done says why and fails; one that
// sets what is so already passes quietly. Most cases run on pages whose box lies below the origin,
// the second one turned, where the page a viewer shows has negative heights.
TEST_F(VeskHostTest, WhatACommandDidOrWhyItDidNothingIsSaid) {
  UseTextZones();
  const std::string pdf = VESK_TEST_PDF_DIR "/below-origin.pdf";
  const std::string opened = pdf + ": 2 pages\n";
  const std::string tool = "open " + pdf + "\nbutton QRNC:VeskZoneButton\n";
  // The page box lies below the origin, so points on the page have negative y.
  const std::string title = tool + "drag 1 60 -60 400 -120\n";  // around the line at the top
  const std::string made = "page 1: made zone 1 text flow horizontal 60 -120 400 -60 zoom 24bit\n";
  const std::string table =
      "page 1: changed zone 1 table flow horizontal 60 -120 400 -60 zoom 24bit\n";
  // Every failure message starts with the script path and a colon, followed by the failing line's
  // number.
  const std::string line = "vesk-host: " + folder.File("script") + ":";
  const struct {
    const char* what;
    std::optional<std::string> script;  // none: no arguments at all
    int status;
    std::string output;  // the whole output, or its first line with no script
  } kCases[] = {
      {"no arguments", std::nullopt, 2, "usage: vesk-host [OPTION]... [COMMAND]...\n"},
      {"a drag where the page shows, off its box", tool + "drag 1 66 720 560 580\n", 1,
       opened + line +
           "3: drag 1 66 720 560 580: made no zone: the drag 66 580 560 720 lies outside the "
           "page's crop box 0 -792 612 0\n"},
      {"a drag too narrow once clamped", tool + "drag 1 605 -100 640 -50\n", 1,
       opened + line +
           "3: drag 1 605 -100 640 -50: made no zone: clamped to the page's crop box 0 -792 612 0, "
           "the drag is 605 -100 612 -50 (7 by 50 points); a zone needs 12 by 12\n"},
      {"a drag of 12 by 12 once clamped", tool + "drag 1 600 -100 640 -112\n", 0,
       opened + "page 1: made zone 1 text flow horizontal 600 -112 612 -100 zoom 24bit\n"},
      {"a click on empty page", tool + "click 1 300 -400\n", 0, opened},
      {"a turned page's boxes", "open " + pdf + "\npage 2\n", 0,
       opened + "page 2: media 0 -792 612 0, crop 0 -792 612 0, rotate 90\n"},
      {"a type key twice", title + "key t\nkey t\n", 0, opened + made + table},
      {"layout and orientation keys a text zone has", title + "key f\nkey h\n", 0, opened + made},
      {"a layout key on a table zone", title + "key t\nkey f\n", 1,
       opened + made + table + line + "5: key f: the selected zones do not take the key\n"},
      {"a key with nothing selected", title + "click 1 300 -400\nkey t\n", 1,
       opened + made + line + "5: key t: nothing is selected\n"},
      // The reopened copy has none of the zones the closed one had: the same drag makes one again.
      {"a drag after the document was closed and opened again",
       title + "close\nopen " + pdf + "\ndrag 1 60 -60 400 -120\n", 0,
       opened + made + opened +
           "page 1: made zone 2 text flow horizontal 60 -120 400 -60 zoom 24bit\n"},
      {"a change in the zone properties dialog",
       title + "answer 102 select:1103=2 click:1106 select:1114=3 select:1116=0 click:1\n"
               "properties\n",
       0,
       opened + made +
           "page 1: changed zone 1 graphic flow horizontal 60 -120 400 -60 300dpi 1bit\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // With no script the host runs with no arguments at all and prints its usage.
    const CommandRun run = c.script ? RunScript(*c.script) : RunHost("");
    EXPECT_EQ(run.status, c.status);
    // Without a script only the first output line is compared, since the usage text goes on.
    EXPECT_EQ(c.script ? run.output : run.output.substr(0, run.output.find('\n') + 1), c.output);
  }
}

TEST_F(VeskHostTest, TheScriptStopsAtTheFailingLineAndNamesIt) {
  const CommandRun run = RunScript("# nothing is open yet\nclose\nmenus\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "vesk-host: " + folder.File("script") + ":2: close: no document is open\n");
}

// The render budget bounds the document's open and each page's reading: with no time at all, the
// document is not opened, and the host says why; with time, the zone's text is copied. A budget
// that is no whole number of seconds is bad usage.
TEST_F(VeskHostTest, TheRenderBudgetBoundsAPagesReading) {
  const std::string hello = CopyHello();
  UseTextZones();
  folder.Write("script", "open " + hello +
                             "\nbutton QRNC:VeskZoneButton\ndrag 1 50 760 300 650\n"
                             "button QRNC:VeskCopyZoneButton\n");
  // Starts with a space so it can be appended straight after the budget option.
  const std::string run = " --registry " + folder.File("registry") + " --install " +
                          folder.path().string() + " --script " + folder.File("script");
  const std::string refused = "the document took too long to open";
  // A budget of zero refuses the open before any page is read.
  const CommandRun none = RunHost("--render-budget 0" + run);
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.output.find(refused), std::string::npos) << none.output;
  const CommandRun some = RunHost("--render-budget 600" + run);
  EXPECT_EQ(some.status, 0) << some.output;
  EXPECT_EQ(some.output.find(refused), std::string::npos) << some.output;
  // Rejected values include empty, not a number, negative, fractional, and 4294967296, which is
  // one past the 32-bit unsigned maximum.
  for (const char* bad : {"", "x", "-1", "1.5", "4294967296"}) {
    SCOPED_TRACE(bad);
    // Quoted so that the empty value still reaches the host as an argument.
    const CommandRun usage = RunHost("--render-budget '" + std::string(bad) + "'" + run);
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.output.find("option --render-budget needs a whole number of seconds"),
              std::string::npos)
        << usage.output;
  }
}

// Both programs: their version, and bad usage named with status 2.
TEST(CommandLineTest, ProgramsGiveTheirVersionAndNameAnUnknownOption) {
  for (const std::string program : {"vesk-host", "vesk-dde"}) {
    SCOPED_TRACE(program);
    // Each program is checked for its version line, an unknown option and a valued option given no
    // value.
    const std::string path = program == "vesk-host" ? VESK_HOST_PATH : VESK_DDE_PATH;
    const CommandRun version = RunCommand(path + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, program + " (Vesk) 1.0.0\n");
    const CommandRun unknown = RunCommand(path + " --frobnicate");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.output,
              program + ": unknown option --frobnicate\nTry \"" + program + " --help\".\n");
    // A valued option that each program takes, given with no value.
    const std::string valued = program == "vesk-host" ? "--script" : "--socket";
    const CommandRun missing = RunCommand(path + " " + valued);
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("option " + valued + " needs a value"), std::string::npos)
        << missing.output;
  }
}

// The build's folder is seen in the registry of a run that finds no plug-in to load, so no
// plug-in reads or writes it.
TEST_F(VeskHostTest, WithoutAnInstallFolderTheBuildsOwnIsUsed) {
  // --plugins points at a folder with no plug-in, so the run fails but still writes the install
  // path into the registry.
  const CommandRun run = RunHost("--registry " + folder.File("registry") + " --plugins " +
                                 folder.path().string() + " menus");
  EXPECT_EQ(run.status, 1) << run.output;
  std::optional<RegistryValue> install;
  {
    // The registry is read with the same variable the test's runs used.
    const EnvScope registry("VESK_REGISTRY", folder.File("registry"));
    install =
        ReadRegistryValue(RegistryRoot::LocalMachine, "SOFTWARE\\QRN\\Vesk\\Paths", "Install");
  }
  ASSERT_TRUE(install.has_value());
  EXPECT_EQ(install->data, RegistryString(VESK_INSTALL_DIR).data);
  const CommandRun elsewhere =
      RunHost("--registry " + folder.File("registry") + " --install /nonexistent menus");
  EXPECT_NE(elsewhere.output.find("Could not initialize English dictionary"), std::string::npos);
}

// Preferences changed in the sheet persist in the registry and shape the next run's extraction.
// The tick selects the width, so the keys typed next (2, 0) replace it.
TEST_F(VeskHostTest, APreferenceChangedInTheSheetShapesTheNextExtraction) {
  const CommandRun sheet = RunScript(
      "answer 0 select:12320=1 select:1301=1 select:12320=3 click:1600 show key:50 key:48 "
      "leave:1601 show click:1\n"
      "menu QRNC:VeskPreferences\n");
  EXPECT_EQ(sheet.status, 0) << sheet.output;
  // The field showed "255" with characters 0 to 3 selected, which is the whole value.
  EXPECT_NE(sheet.output.find("    1601 EDIT \"255\" selected=0..3\n"), std::string::npos)
      << sheet.output;
  // Keys 50 and 48 are the ASCII codes of '2' and '0', typed over the selection to give "20".
  EXPECT_NE(sheet.output.find("    1601 EDIT \"20\"\n"), std::string::npos) << sheet.output;
  const std::string pdf = VESK_TEST_PDF_DIR "/../../examples/paragraphs.pdf";
  const CommandRun run = RunScript("open " + pdf +
                                   "\n"
                                   "button QRNC:VeskZoneButton\n"
                                   "drag 1 66 720 560 580\n"
                                   "answer 0 file:" +
                                   folder.File("out.txt") +
                                   "=1\n"
                                   "menu QRNC:VeskSaveZone\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("made zone 1 text"), std::string::npos) << run.output;
  std::istringstream text(folder.Read("out.txt"));
  int lines = 0;
  for (std::string line; std::getline(text, line); ++lines) {
    // A CR left by CR LF line ends is removed before measuring, so the 20-character limit counts
    // text only.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    EXPECT_LE(line.size(), 20u) << line;
  }
  // More than 10 lines shows the text was actually wrapped at the new width.
  EXPECT_GT(lines, 10);
}

// A custom mapping made in the font mapping dialog is kept in "fontmap.dat" and names the font in
// the next run's RTF font table.
TEST_F(VeskHostTest, ACustomFontMappingNamesTheFontInTheNextRtf) {
  const std::string pdf = VESK_TEST_PDF_DIR "/fonts.pdf";
  const CommandRun sheet = RunScript("open " + pdf +
                                     "\n"
                                     "answer 0 select:12320=2 click:1682 click:1\n"
                                     "answer 149 select:2002=0 click:2003 show click:1\n"
                                     "answer 151 text:2103=P052 click:1\n"
                                     "menu QRNC:VeskPreferences\n");
  EXPECT_EQ(sheet.status, 0) << sheet.output;
  // The mapping dialog's list shows the custom pair from Helvetica to P052.
  EXPECT_NE(sheet.output.find("0 [1] \"Helvetica\" | \"P052\""), std::string::npos) << sheet.output;
  EXPECT_NE(folder.Read("fontmap.dat").find("Helvetica"), std::string::npos);
  const CommandRun run = RunScript("open " + pdf +
                                   "\n"
                                   "button QRNC:VeskZoneButton\n"
                                   "drag 1 1 1 199 199\n"
                                   "key x\n"
                                   "answer 0 file:" +
                                   folder.File("out.rtf") +
                                   "=4\n"
                                   "menu QRNC:VeskSaveZone\n");
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string rtf = folder.Read("out.rtf");
  // The RTF font table names the mapped font, and no trace of the original name remains anywhere.
  EXPECT_NE(rtf.find("\\fswiss\\fcharset0 P052;}"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("Helvetica"), std::string::npos) << rtf;
}

}  // namespace
