/*
 * Drives the zone extraction commands through the fixture's simulated host: copy, save, extract
 * all, and the automation run. The first test is one table that covers each outcome. Every case
 * arranges zones, selection, replaced host entries or globals, runs one command, and checks the
 * alerts, clipboard formats, output files and automation status, then resets everything for the
 * next case. The other tests check the bytes written for each code page and for RTF, re-reading
 * after a failed page, joining paragraphs across zones, page ranges, cancelling in the progress
 * windows, and the installed copy operation.
 */
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/MessageQueue.h"
#include "tests/extract/ExtractFixture.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/RtfStructure.h"
#include "ui/ProgressDlg.h"

namespace {

// These are the exact alert texts the plug-in shows. The code numbers are compared verbatim.
const std::string kNoZones = "No zones defined in the specified page range.";
const std::string kClipboardError = "Vesk Error: Error copying data to clipboard.";
const std::string kFileError = "Vesk Error: Error writing to output file.";
const std::string kUnknownError = "Vesk Error: Unknown system error. (Code 18)";
const std::string kCollectError = "Vesk Error: Unknown system error. (Code 14)";

const std::string kStoryJoined = "The story goes on and on.\r\n";
const std::string kPageTwo = "Page two text.\r\n";

// Paths are relative to the output folder and include directories, so an automation run that only
// creates its folder shows up as {"auto"}.
std::set<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    names.insert(std::filesystem::relative(entry.path(), folder).string());
  return names;
}

// Queues the answer for the next file dialog. The filter picks the output form, as the code-page
// test traces: 1 text, 2 OEM, 3 UTF-16 with a byte-order mark, 4 RTF.
void ChooseFile(const std::string& path, unsigned filter) {
  ScriptDialogAnswer({kFileDialogAnswer, {DialogStep::ChooseFile(path, filter)}});
}
// Queues an OK click for the next extract-all dialog; a case that queues nothing sees the dialog
// cancelled.
void AnswerExtractAll() {
  ScriptDialogAnswer({CExtractAllDlg::kTemplateId, {DialogStep::Click(kIdDialogOk)}});
}

// A document with zero pages, so the automation run has nothing to extract.
std::int32_t NoPages(DocHandle) { return 0; }
// Raises in place of returning the document's file, as for a document that has no file.
PathHandle NoFile(DocHandle) { Host::Raise(kErrMissingObject); }
// Every page read raises, so zone collection stops with the collection error.
std::int32_t UnreadablePage(DocHandle, std::int32_t, std::int32_t, CDocObjs*, std::int32_t,
                            std::int32_t) {
  HostRaise(kErrMissingObject);
}

// Fails the first read, then reads for real: a page lost in one run must be read again in the next.
int gReadsLeftToFail = 0;
// While gReadsLeftToFail is positive, each call uses one up and raises.
std::int32_t FailingOnce(DocHandle doc, std::int32_t first, std::int32_t last, CDocObjs* result,
                         std::int32_t options, std::int32_t cap) {
  if (gReadsLeftToFail > 0) {
    --gReadsLeftToFail;
    HostRaise(kErrMissingObject);
  }
  // Reinstalls the real reader before delegating, so later reads no longer pass through here.
  InstallPageReader();
  return gPageReader(doc, first, last, result, options, cap);
}

unsigned RtfFormat() { return ClipboardRegisterFormat("Rich Text Format"); }

// What a copy of text or table zones puts on the clipboard, in this order.
std::vector<unsigned> TextFormats() {
  // Each format is opened and set in its own clipboard session, in this order, as the log in the
  // code-page test shows.
  return {kClipboardText, kClipboardOemText, kClipboardUnicodeText, RtfFormat()};
}

TEST_F(ExtractTest, EveryOutcomeShowsItsAlertsAndLeavesItsOutputAndStatus) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::int32_t command;
    Alerts alerts = {};
    std::vector<unsigned> formats = {};  // on the clipboard afterwards
    std::set<std::string> files = {};    // in the output folder afterwards
    std::int32_t status = 0;             // looked at for the automation only
  };
  // The automation writes into a subfolder, so FilesIn shows whether the run created "auto" even
  // when no file follows.
  const std::string automationFile = folder.File("auto/out.txt");
  const std::vector<Case> cases = {
      {"copy without a view", [&] { CallHost<acroview::CloseView>(view, HostBool{1}); },
       kCommandCopyZones},
      {"copy, extraction not permitted",
       [&] {
         Select({CafeZone()});
         test.host().Served(TableId::PDModel).Serve<pdmodel::Permissions>(&NoPermissions);
       },
       kCommandCopyZones,
       {{kRefused, kInfoIcon}}},
      {"automation, extraction not permitted",
       [&] {
         CafeZone();
         test.host().Served(TableId::PDModel).Serve<pdmodel::Permissions>(&NoPermissions);
       },
       kCommandAutomationExtract,
       {{kRefused, kInfoIcon}},
       {},
       {},
       kAutomationFailed},
      {"copy without a selection", [&] { CafeZone(); }, kCommandCopyZones},
      {"save without a selection", [&] { CafeZone(); }, kCommandSaveZones},
      {"extract all, dialog cancelled", [&] { CafeZone(); }, kCommandExtractAll},
      {"extract all, no zone in the range",
       [&] { AnswerExtractAll(); },
       kCommandExtractAll,
       {{kNoZones, kInfoIcon}}},
      {"automation without zones",
       [] {},
       kCommandAutomationExtract,
       {},
       {},
       {},
       kAutomationNoZones},
      {"automation of a document without pages",
       [&] {
         CafeZone();
         test.host().Served(TableId::PDModel).Serve<pdmodel::PageCount>(&NoPages);
       },
       kCommandAutomationExtract,
       {},
       {},
       {},
       kAutomationFailed},
      {"automation, JPEG of two zones",
       [&] {
         CafeZone();
         GraphicZone();
         gAutomationFormat = AUTOMATION_JPEG;
       },
       kCommandAutomationExtract,
       {},
       {},
       {},
       kAutomationJpegRefused},
      {"automation to the clipboard, JPEG of one text zone",
       [&] {
         CafeZone();
         gExtractToFile = 0;
         gAutomationFormat = AUTOMATION_JPEG;
       },
       kCommandAutomationExtract,
       {},
       {},
       {},
       kAutomationJpegRefused},
      {"save dialog cancelled", [&] { Select({CafeZone()}); }, kCommandSaveZones},
      {"automation, unknown format",
       [&] {
         CafeZone();
         // 7 is not among the known automation formats: the run creates the folder but writes no
         // file and reports failure.
         gAutomationFormat = 7;
       },
       kCommandAutomationExtract,
       {},
       {},
       {"auto"},
       kAutomationFailed},
      {"copy of a lone graphic zone",
       [&] { Select({GraphicZone()}); },
       kCommandCopyZones,
       {},
       {kClipboardDib}},
      {"save of a lone graphic zone",
       [&] {
         Select({GraphicZone()});
         ChooseFile("zone.bmp", 1);
       },
       kCommandSaveZones,
       {},
       {},
       {"zone.bmp"}},
      {"automation, bitmap of a graphic zone",
       [&] {
         GraphicZone();
         gAutomationFormat = AUTOMATION_RTF_OR_BITMAP;
       },
       kCommandAutomationExtract,
       {},
       {},
       {"auto", "auto/out.bmp"},
       kAutomationDone},
      {"automation, JPEG of a graphic zone",
       [&] {
         GraphicZone();
         gAutomationFormat = AUTOMATION_JPEG;
       },
       kCommandAutomationExtract,
       {},
       {},
       {"auto", "auto/out.jpg"},
       kAutomationDone},
      {"automation, a JPEG that cannot take the target's place",
       [&] {
         GraphicZone();
         // A directory sits at the target path, so the finished JPEG cannot replace it and the
         // write error is shown.
         std::filesystem::create_directories(folder.File("auto/out.jpg"));
         gAutomationFormat = AUTOMATION_JPEG;
       },
       kCommandAutomationExtract,
       {{kFileError, kErrorIcon}},
       {},
       {"auto", "auto/out.jpg"},
       kAutomationFailed},
      {"last zone a graphic that fails",
       [&] {
         Select({CafeZone(), GraphicZone()});
         test.host().Served(TableId::PDModel).Serve<pdmodel::DrawPageContents>(&FailingDraw);
       },
       kCommandCopyZones,
       {{kZoneError, kErrorIcon}}},
      {"an earlier graphic zone fails",
       [&] {
         Select({GraphicZone(), CafeZone()});
         test.host().Served(TableId::PDModel).Serve<pdmodel::DrawPageContents>(&FailingDraw);
       },
       kCommandCopyZones,
       {{kZoneError, kErrorIcon}}},
      {"automation, a graphic zone fails",
       [&] {
         GraphicZone();
         CafeZone();
         test.host().Served(TableId::PDModel).Serve<pdmodel::DrawPageContents>(&FailingDraw);
       },
       kCommandAutomationExtract,
       {{kZoneError, kErrorIcon}},
       {},
       {"auto"},
       kAutomationFailed},
      {"a page that cannot be read stops the run after the zone's own alert",
       [&] {
         Select({CafeZone(), PageTwoZone()});
         gPageReader = &UnreadablePage;
       },
       kCommandCopyZones,
       {{kCollectError, kErrorIcon}}},
      {"automation, a page that cannot be read",
       [&] {
         CafeZone();
         gPageReader = &UnreadablePage;
       },
       kCommandAutomationExtract,
       {{kCollectError, kErrorIcon}},
       {},
       {"auto"},
       kAutomationFailed},
      {"clipboard held open",
       [&] {
         Select({CafeZone()});
         ClipboardOpen(0);
       },
       kCommandCopyZones,
       {{kClipboardError, kErrorIcon}}},
      {"second clipboard put refused: the first stays",
       [&] {
         Select({CafeZone()});
         // The first set goes through and the second is refused, so plain text stays on the
         // clipboard alone.
         RefuseClipboardSetsAfter(1);
       },
       kCommandCopyZones,
       {{kClipboardError, kErrorIcon}},
       {kClipboardText}},
      {"file cannot be written: the folder in its place stays",
       [&] {
         Select({CafeZone()});
         // The chosen file is a directory, so opening it for writing fails and the directory
         // survives.
         std::filesystem::create_directory(folder.File("old.txt"));
         ChooseFile("old.txt", 1);
       },
       kCommandSaveZones,
       {{kFileError, kErrorIcon}},
       {},
       {"old.txt"}},
      {"another host error",
       [&] {
         Select({CafeZone()});
         // The cursor entry raises an error that the code does not map to one of its own messages,
         // so the generic code-18 alert appears.
         test.host().Served(TableId::AcroView).Serve<acroview::StandardCursor>(&RaisingCursor);
       },
       kCommandCopyZones,
       {{kUnknownError, kErrorIcon}}},
      {"automation, another host error",
       [&] {
         CafeZone();
         test.host().Served(TableId::AcroView).Serve<acroview::StandardCursor>(&RaisingCursor);
       },
       kCommandAutomationExtract,
       {{kUnknownError, kErrorIcon}},
       {},
       {"auto"},
       kAutomationFailed},
      {"copy", [&] { Select({CafeZone()}); }, kCommandCopyZones, {}, TextFormats()},
      {"copy of text and graphic zones",
       [&] {
         Select({GraphicZone(), CafeZone()});
       },
       kCommandCopyZones,
       {},
       TextFormats()},
      {"save",
       [&] {
         Select({CafeZone()});
         ChooseFile("saved.txt", 1);
       },
       kCommandSaveZones,
       {},
       {},
       {"saved.txt"}},
      {"extract all to the clipboard",
       [&] {
         CafeZone();
         gExtractToFile = 0;
         AnswerExtractAll();
       },
       kCommandExtractAll,
       {},
       TextFormats()},
      {"extract all to a file",
       [&] {
         CafeZone();
         AnswerExtractAll();
         ChooseFile("all.txt", 3);
       },
       kCommandExtractAll,
       {},
       {},
       {"all.txt"}},
      {"automation to a file",
       [&] { CafeZone(); },
       kCommandAutomationExtract,
       {},
       {},
       {"auto", "auto/out.txt"},
       kAutomationDone},
      {"automation to the clipboard",
       [&] {
         CafeZone();
         gExtractToFile = 0;
       },
       kCommandAutomationExtract,
       {},
       TextFormats(),
       {},
       kAutomationDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The path and status are reset in every case; 12345 matches no status, so a run that never
    // sets the status fails the check.
    std::strcpy(gAutomationPath, automationFile.c_str());
    gAutomationStatus = 12345;
    c.arrange();
    Extract(c.command);
    // Only the held-open case leaves the clipboard open; closing it here lets the reset below
    // succeed.
    ClipboardClose();  // held open by one case
    EXPECT_EQ(AlertsOf(test.host()), c.alerts);
    EXPECT_EQ(ClipboardFormats(), c.formats);
    EXPECT_EQ(FilesIn(folder.path()), c.files);
    EXPECT_EQ(WaitingDialogAnswers(), 0u);
    // Only automation runs write gAutomationStatus, so other commands are not checked against it.
    if (c.command == kCommandAutomationExtract) {
      EXPECT_EQ(gAutomationStatus, c.status);
    }

    // The next case starts afresh: a new view without zones, the entries and globals as they were.
    RestoreEntries();
    Reopen();
    ResetClipboard();
    // The folder is recreated empty so FilesIn sees only the next case's output.
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directory(folder.path());
    InstallPageReader();
    gExtractToFile = 1;
    gAutomationFormat = AUTOMATION_TEXT;
  }
}

TEST_F(ExtractTest, TextGoesToFilesAndTheClipboardInEachCodePageAndAsRtf) {
  CZoneAnnot* cafe = CafeZone();
  Select({cafe});
  const RTFExportPrefs rtfPrefs = gPrefs.RTFExport;
  const std::uint32_t blockSize = gWorkBufferSize;
  // With a 5-byte block, the 36 output bytes span 8 blocks. This exercises joining blocks for the
  // clipboard and writing a file block by block.
  gWorkBufferSize =
      5;  // streams of many blocks, joined for the clipboard and written block by block
  // -1 marks formats that were never chosen; the RTF golden file is produced from that state.
  gPrefs.RTFExport.CharFormat = -1;  // as a fresh profile has them
  gPrefs.RTFExport.ParaFormat = -1;
  const std::string cafeRtf = "rtf/extract-cafe.rtf";
  struct Case {
    unsigned filter;
    std::string bytes;
    std::string golden;  // the file holding the bytes instead
  };
  const Case cases[] = {
      {1, kCafe + kSeparator, ""},
      {2, kCafeOem + kSeparator, ""},
      {3, "\xFF\xFE" + Utf16(kCafe + kSeparator), ""},
      {4, "", cafeRtf},
  };
  for (const Case& c : cases) {
    const std::string name = "out" + std::to_string(c.filter) + (c.filter == 4 ? ".rtf" : ".txt");
    // The old text is longer than any new output, so if a file were not truncated its tail would
    // remain and fail the comparison.
    folder.Write(name, "an older and longer text that must not survive");
    ChooseFile(name, c.filter);
    Extract(kCommandSaveZones);
    if (!c.golden.empty()) {
      EXPECT_TRUE(MatchesGolden(c.golden, folder.Read(name))) << c.filter;
      EXPECT_EQ(CheckRtfStructure(folder.Read(name)), "");
    } else {
      EXPECT_EQ(folder.Read(name), c.bytes) << c.filter;
    }
  }
  // The first save dialog was offered the document's file name without its extension.
  EXPECT_EQ(FileDialogLog().at(0).fileName, "extract") << "the document's name";

  Extract(kCommandCopyZones);
  EXPECT_EQ(ClipboardData(kClipboardText), kCafe + kSeparator + '\0');
  EXPECT_EQ(ClipboardData(kClipboardOemText), kCafeOem + kSeparator + '\0');
  EXPECT_EQ(ClipboardData(kClipboardUnicodeText), Utf16(kCafe + kSeparator) + std::string(2, '\0'));
  EXPECT_TRUE(MatchesGolden(cafeRtf, ClipboardData(RtfFormat()).value_or("")));
  // The clipboard is emptied only before the first format, and each later format is added in its
  // own open/close session. 1, 7 and 13 are the Windows text, OEM text and Unicode text formats.
  EXPECT_EQ(ClipboardLog(),
            (std::vector<std::string>{"open", "empty", "set 1", "close", "open", "set 7", "close",
                                      "open", "set 13", "close", "open",
                                      "set " + std::to_string(RtfFormat()), "close"}));
  // Every buffer used during extraction was freed, leaving only the four blocks that the clipboard
  // owns.
  EXPECT_EQ(LiveGlobalBlocks(), 4u) << "the clipboard's blocks only";
  gPrefs.RTFExport = rtfPrefs;
  gWorkBufferSize = blockSize;
}

TEST_F(ExtractTest, APageThatFailedIsReadAgainByTheNextRun) {
  CZoneAnnot* cafe = CafeZone();
  Select({cafe});
  gReadsLeftToFail = 1;
  gPageReader = &FailingOnce;
  // The failed read leaves the clipboard untouched. The second run must read the page again rather
  // than reuse a result left from the failure.
  Extract(kCommandCopyZones);
  EXPECT_TRUE(ClipboardFormats().empty());
  Extract(kCommandCopyZones);
  EXPECT_EQ(ClipboardData(kClipboardText), kCafe + kSeparator + '\0');
}

TEST_F(ExtractTest, ADocumentWithoutAFileIsSavedUnderANameTheUserGives) {
  Select({CafeZone()});
  test.host().Served(TableId::PDModel).Serve<pdmodel::DocumentFile>(&NoFile);
  ChooseFile("named.txt", 1);
  Extract(kCommandSaveZones);
  // With no document file, the dialog is offered an empty name, and the user's choice is used
  // without any alert.
  EXPECT_EQ(FileDialogLog().at(0).fileName, "");
  EXPECT_EQ(folder.Read("named.txt"), kCafe + kSeparator);
  EXPECT_TRUE(AlertsOf(test.host()).empty());
}

TEST_F(ExtractTest, ParagraphsJoinAcrossZonesAndContinuousZonesAbsorbTheNextOne) {
  struct Case {
    const char* what;
    std::function<std::vector<CZoneAnnot*>()> zones;  // selected in this order
    std::string text;
  };
  const Case cases[] = {
      {"a paragraph running on into the next zone",
       [&] {
         return std::vector{StoryZone(), OnZone()};
       },
       kStoryJoined + kSeparator},
      {"the other way round nothing runs on",
       [&] {
         return std::vector{OnZone(), StoryZone()};
       },
       "on and on.\r\n" + kSeparator + "The story goes\r\n" + kSeparator},
      {"A, B, C continuous: A absorbs B, C stands alone",
       [&] {
         return std::vector{CafeZone(1), StoryZone(1), OnZone(1)};
       },
       "Caf\xE9 prices rise in the morning. The story goes on and on.\r\n" + kSeparator},
      {"A (1), X (0), B (1): A with B's copies, then X",
       [&] {
         return std::vector{CafeZone(1), StoryZone(), OnZone(1)};
       },
       "Caf\xE9 prices rise in the morning. on and on.\r\n" + kSeparator + "The story goes\r\n" +
           kSeparator},
      {"an empty continuous zone absorbs the next one's text",
       [&] {
         return std::vector{AddZone(2, 20, 290, 280, 240, ZONE_TEXT, 1), OnZone(1)};
       },
       "on and on.\r\n" + kSeparator},
      {"an empty continuous zone is absorbed",
       [&] {
         return std::vector{OnZone(1), AddZone(2, 20, 290, 280, 240, ZONE_TEXT, 1)};
       },
       "on and on.\r\n" + kSeparator},
      {"a joined paragraph, then zones that do not join",
       [&] {
         return std::vector{StoryZone(), OnZone(), CafeZone(), AddZone(2, 20, 290, 280, 240)};
       },
       kStoryJoined + kSeparator + kCafe + kSeparator + kSeparator},
      {"an empty zone between two that would join",
       [&] {
         return std::vector{StoryZone(), AddZone(2, 20, 290, 280, 240), OnZone()};
       },
       "The story goes\r\n" + kSeparator + kSeparator + "on and on.\r\n" + kSeparator},
  };
  for (const Case& c : cases) {
    // The zones are built before selection so their order in the vector is the click order.
    const std::vector<CZoneAnnot*> zones = c.zones();
    Select(zones);
    Extract(kCommandCopyZones);
    EXPECT_EQ(ClipboardData(kClipboardText), c.text + '\0') << c.what;
    ChooseFile("joined.txt", 1);  // text alone is written as the zones are built
    Extract(kCommandSaveZones);
    EXPECT_EQ(folder.Read("joined.txt"), c.text) << c.what;
    // Text copies that one zone takes from another must be released after each command.
    for (CZoneAnnot* zone : zones)
      EXPECT_TRUE(zone->elements.IsEmpty()) << c.what << ": no copies kept";
    // Reopening drops the zones and the selection so the next case starts clean.
    Reopen();
  }
}

TEST_F(ExtractTest, ExtractAllTakesThePageRangeAndTheAutomationEveryPage) {
  CafeZone();
  PageTwoZone();
  gExtractToFile = 0;
  // With the range set to the current page and the view moved to the second page, only that page's
  // zone is extracted.
  gExtractRangeMode = kRangeCurrentPage;
  CallHost<acroview::GoToPage>(pageView, 1);
  AnswerExtractAll();
  Extract(kCommandExtractAll);
  EXPECT_EQ(ClipboardData(kClipboardText), kPageTwo + kSeparator + '\0');

  std::strcpy(gAutomationPath, folder.File("auto.txt").c_str());
  // The clipboard takes RTF, whose items wait for the writing pass; a text file is written as the
  // zones are built. Both count every entry in the second progress window.
  for (const bool toFile : {false, true}) {
    SCOPED_TRACE(toFile ? "to a file" : "to the clipboard");
    gExtractToFile = toFile ? 1 : 0;
    // Records control changes only while in scope, so each pass sees its own progress windows.
    const CControlChangeRecording changes;
    Extract(kCommandAutomationExtract);
    std::vector<std::string> shown;  // the caption and counter texts, in order
    for (const ControlChange& change : changes.Changes()) {
      if (change.property == "text" && (change.id == 1903 || change.id == 1900))
        shown.push_back(change.value);
    }
    // The first window counts 2 entries, one per zone. The second shows its caption and then
    // clears its texts.
    EXPECT_EQ(shown, (std::vector<std::string>{"Analyzing zones...", "", "1 of 2", "2 of 2",
                                               "Generating output...", "", "", "", "", ""}));
    // The automation ignores the current-page range and spans pages 0 to 2 of the three-page
    // document.
    EXPECT_EQ(gExtractFromPage, 0);
    EXPECT_EQ(gExtractToPage, 2);
    EXPECT_EQ(gAutomationStatus, kAutomationDone);
    if (!toFile) {
      EXPECT_EQ(ClipboardData(kClipboardText), kCafe + kSeparator + kPageTwo + kSeparator + '\0');
      // When extracting to the clipboard, the automation must not also write the file at
      // gAutomationPath.
      EXPECT_FALSE(std::filesystem::exists(folder.File("auto.txt")))
          << "the clipboard was the last choice";
    }
  }
  // Written by the second, to-file pass, with both zones in page order.
  EXPECT_EQ(folder.Read("auto.txt"), kCafe + kSeparator + kPageTwo + kSeparator);
}

// Presses Cancel in the progress window that registers as the given one of the run.
int gCancelAt = 0;
// Calls the host's own registration first so the window is tracked, then clicks Cancel when the
// countdown reaches zero.
void CancelOnRegistration(WindowHandle window) {
  gRegisterDialog(window);
  if (--gCancelAt == 0) PostWindowMessage(FindChildWindow(window, kIdDialogCancel), kMsgClick);
}

TEST_F(ExtractTest, CancelInEitherProgressWindowOutputsNothing) {
  CafeZone();
  PageTwoZone();
  test.host().Served(TableId::Win).Serve<win::RegisterModelessDialog>(&CancelOnRegistration);
  std::strcpy(gAutomationPath, folder.File("auto.txt").c_str());
  for (const int window : {1, 2}) {
    for (const bool toFile : {false, true}) {
      for (const std::int32_t command : {kCommandExtractAll, kCommandAutomationExtract}) {
        SCOPED_TRACE(std::to_string(window) + (toFile ? " to a file, " : " to the clipboard, ") +
                     std::to_string(command));
        // Loads a one-byte text block, so any output or emptying by a cancelled run would change
        // the clipboard.
        ClipboardOpen(0);
        ClipboardEmpty();
        ClipboardSetData(kClipboardText, AllocateGlobalBlock(kGlobalMoveable, 1));
        ClipboardClose();
        gExtractToFile = toFile ? 1 : 0;
        if (command == kCommandExtractAll) AnswerExtractAll();
        if (command == kCommandExtractAll && toFile) ChooseFile("all.txt", 1);
        gCancelAt = window;
        Extract(command);
        // gCancelAt reaching zero proves that the chosen progress window actually registered.
        EXPECT_EQ(gCancelAt, 0) << "the window was shown";
        EXPECT_EQ(ClipboardFormats(), std::vector<unsigned>{kClipboardText});
        EXPECT_EQ(ClipboardData(kClipboardText)->size(), 1u);
        EXPECT_TRUE(FilesIn(folder.path()).empty());
        EXPECT_TRUE(AlertsOf(test.host()).empty());
        if (command == kCommandAutomationExtract) {
          // A cancelled automation reports failure, yet no alert is shown.
          EXPECT_EQ(gAutomationStatus, kAutomationFailed);
        }
      }
    }
  }
}

TEST_F(ExtractTest, TheZonesCopyOperationRunsTheCopyOnceInstalled) {
  CZoneAnnot* zone = CafeZone();
  Select({zone});
  // Before InstallExtraction, the copy operation does nothing to the clipboard.
  zone->Copy(view, 0, 1);
  EXPECT_TRUE(ClipboardFormats().empty());
  InstallExtraction();
  zone->Copy(view, 0, 1);
  EXPECT_EQ(ClipboardFormats(), TextFormats());
  // InstallExtraction sets gRunZoneCommand; clearing it keeps later tests from running the command
  // through zone copies.
  gRunZoneCommand = nullptr;
}

}  // namespace
