// Dragging zones: the formats a drag offers and what a drop target gets for each request.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/DropTarget.h"
#include "platform/win/KeyState.h"
#include "plugin/extract/ZoneDataSource.h"
#include "plugin/extract/ZoneDrag.h"
#include "tests/extract/ExtractFixture.h"

namespace {

// Builds bytes from values, zeros included, which a string literal would end at.
std::string Bytes(std::initializer_list<unsigned char> bytes) {
  return {bytes.begin(), bytes.end()};
}

// Asked for on each use, so registering the same name must give the same format each time for the
// comparisons to match.
unsigned Rtf() { return ClipboardRegisterFormat("Rich Text Format"); }

class ZoneDragTest : public ExtractTest {
 protected:
  // Clears the hook set by InstallZoneDrag and the scripted target, and checks that no drag left
  // the left button reported as pressed.
  ~ZoneDragTest() override {
    gStartZoneDrag = nullptr;
    ResetDropTarget();
    EXPECT_EQ(KeyState(kKeyLeftButton), 0);
  }

  // Drags a data source of every format past a target that makes the one request; checks host
  // frames, host memory and global memory are as they were.
  DropAnswer Drop(const DropRequest& request, std::uint32_t accepted = kDropEffectCopy) {
    // Clearing the alerts here means the callers see only the alerts raised by this drop.
    test.host().Alerts().clear();
    const std::size_t hostBlocks = test.host().LiveBlocks();
    const std::size_t globalBlocks = LiveGlobalBlocks();
    // The target allows the given effects and makes exactly this one request.
    ScriptDropTarget({accepted, {request}});
    {
      // The source lives in its own block so that it is destroyed before the frame and memory
      // counts are compared.
      CZoneDataSource source;
      for (unsigned format :
           {kClipboardText, kClipboardOemText, kClipboardUnicodeText, Rtf(), kClipboardDib})
        source.DelayRenderData(format);
      source.DoDragDrop(kDropEffectCopy);
    }
    EXPECT_EQ(test.host().FrameDepth(), 0u);
    EXPECT_EQ(test.host().LiveBlocks(), hostBlocks) << "host memory";
    EXPECT_EQ(LiveGlobalBlocks(), globalBlocks) << "global memory";
    const std::vector<DragRecord> drags = TakeDragRecords();
    // With no drag recorded, or a target that never asked, the result is the request marked
    // unanswered with no bytes.
    if (drags.size() != 1 || drags[0].answers.empty()) return DropAnswer{request, false, {}};
    return drags[0].answers[0];
  }

  // What a copy of the selection puts on the clipboard in the format.
  std::string Copied(unsigned format) {
    Extract(kCommandCopyZones);
    return ClipboardData(format).value_or("none");
  }
};

TEST_F(ZoneDragTest, WhileTheButtonIsHeldTheTargetGetsFixedPlaceholders) {
  // Both placeholders are checked to be 52 bytes long below; the bitmap one must not change with
  // the selection.
  const std::string dib =
      Bytes({40, 0, 0, 0, 1, 0, 0,    0,    1,    0,    0,    0,    1,    0, 1, 0, 0, 0,
             0,  0, 4, 0, 0, 0, 0xCE, 0x0E, 0,    0,    0xCE, 0x0E, 0,    0, 0, 0, 0, 0,
             0,  0, 0, 0, 0, 0, 0,    0,    0xFF, 0xFF, 0xFF, 0,    0x80, 0, 0, 0});
  const std::string rtf =
      std::string("{\\rtf\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{null text}}") + '\0';
  ASSERT_EQ(dib.size(), 52u);
  ASSERT_EQ(rtf.size(), 52u);
  struct Case {
    const char* what;
    unsigned format;
    // The size of a block the target supplies, or 0 when the source supplies it. A 6-byte block
    // gets the text padded with zeros, while the 8-byte one still receives all 52 bytes of the
    // bitmap.
    std::size_t ownBlock;
    std::string bytes;
  };
  const Case cases[] = {
      {"ANSI text", kClipboardText, 0, Bytes({0x20, 0})},
      {"OEM text", kClipboardOemText, 0, Bytes({0x20, 0})},
      {"Unicode text", kClipboardUnicodeText, 0, Bytes({0x20, 0, 0, 0})},
      {"RTF", Rtf(), 0, rtf},
      {"bitmap", kClipboardDib, 0, dib},
      {"into a larger block of the target's", kClipboardText, 6, Bytes({0x20, 0, 0, 0, 0, 0})},
      {"into a smaller block of the target's", kClipboardDib, 8, dib},
  };
  // Placeholders need no selection and no permission: nothing is read.
  test.host().Served(TableId::PDModel).Serve<pdmodel::Permissions>(&NoPermissions);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The true flag makes this a request made while the button is held, as the test's name puts
    // it.
    const DropAnswer answer = Drop({c.format, true, c.ownBlock});
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(answer.bytes, c.bytes);
    EXPECT_TRUE(test.host().Alerts().empty());
  }
}

TEST_F(ZoneDragTest, AfterTheDropTheTargetGetsTheSelectionInTheFormatItAskedFor) {
  // The copied RTF and bitmap serve as the expected drop bytes; Reopen gives each later step a
  // fresh document.
  Select({CafeZone()});
  const std::string rtf = Copied(Rtf());
  Reopen();
  Select({GraphicZone()});
  const std::string dib = Copied(kClipboardDib);
  ASSERT_TRUE(dib.starts_with(Bytes({40, 0, 0, 0}))) << "the information header, no file header";
  Reopen();
  struct Case {
    const char* what;
    std::function<void()> arrange;
    DropRequest request;
    std::string bytes;  // empty: not answered
  };
  // For the 64-byte block case, the answer is cafe followed by zeros up to 64 bytes in all.
  const std::string cafe = kCafe + kSeparator;
  // clang-format off
  const Case cases[] = {
      {"ANSI text ends with a zero", [&] { Select({CafeZone()}); }, {kClipboardText}, cafe + '\0'},
      {"OEM text", [&] { Select({CafeZone()}); }, {kClipboardOemText}, kCafeOem + kSeparator + '\0'},
      {"Unicode text: no byte-order mark, two zeros", [&] { Select({CafeZone()}); }, {kClipboardUnicodeText},
       Utf16(cafe) + std::string(2, '\0')},
      {"RTF as the copy makes it", [&] { Select({CafeZone()}); }, {Rtf()}, rtf},
      {"bitmap without its file header", [&] { Select({GraphicZone()}); }, {kClipboardDib}, dib},
      {"into the target's small block, made larger", [&] { Select({CafeZone()}); }, {kClipboardText, false, 4},
       cafe + '\0'},
      {"into the target's large block, the rest zero", [&] { Select({CafeZone()}); },
       {kClipboardText, false, 64}, cafe + std::string(64 - cafe.size(), '\0')},
      {"continuous zones stay two zones", [&] { Select({CafeZone(1), StoryZone(1)}); }, {kClipboardText},
       cafe + "The story goes\r\n" + kSeparator + '\0'},
      {"a paragraph still runs on into the next zone", [&] { Select({StoryZone(1), OnZone(1)}); },
       {kClipboardText}, "The story goes on and on.\r\n" + kSeparator + '\0'},
      {"text and graphic zones as text", [&] { Select({GraphicZone(), CafeZone()}); }, {kClipboardText},
       kSeparator + cafe + '\0'},
      {"no selection", [] {}, {kClipboardText}, ""},
      {"a bitmap of a text zone is empty", [&] { Select({CafeZone()}); }, {kClipboardDib}, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    const DropAnswer answer = Drop(c.request);
    // An empty expectation means no answer, as with no selection or a bitmap asked of a text zone.
    EXPECT_EQ(answer.answered, !c.bytes.empty());
    EXPECT_EQ(answer.bytes, c.bytes);
    EXPECT_TRUE(test.host().Alerts().empty());
    Reopen();
  }
}

TEST_F(ZoneDragTest, ARefusedOrFailedRenderShowsWhyAndGivesNothing) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::uint32_t accepted;
    std::vector<std::pair<std::string, int>> alerts;
    bool answered = false;
  };
  const Case cases[] = {
      {"extraction not permitted",
       [&] { test.host().Served(TableId::PDModel).Serve<pdmodel::Permissions>(&NoPermissions); },
       kDropEffectCopy,
       {{kRefused, kInfoIcon}}},
      {"the last zone a graphic that fails",
       [&] { test.host().Served(TableId::PDModel).Serve<pdmodel::DrawPageContents>(&FailingDraw); },
       kDropEffectCopy,
       {{kZoneError, kErrorIcon}}},
      {"no active view: the document check fails",
       [&] { CallHost<acroview::CloseView>(view, HostBool{1}); },
       kDropEffectCopy,
       {{"Vesk Error: Unknown system error. (Code 1)", kErrorIcon}}},
      {"another host error while rendering",
       [&] {
         test.host().Served(TableId::AcroView).Serve<acroview::StandardCursor>(&RaisingCursor);
       },
       kDropEffectCopy,
       {{"Vesk Error: Unknown system error. (Code 2)", kErrorIcon}}},
      {"a target that takes only moves gets no drop", [] {}, kDropEffectMove, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The graphic zone is selected last, so its failure is the one that counts in the second case.
    Select({CafeZone(), GraphicZone()});
    c.arrange();
    const DropAnswer answer = Drop({kClipboardText}, c.accepted);
    EXPECT_FALSE(answer.answered);
    EXPECT_EQ(AlertsOf(test.host()), c.alerts);
    // Undoes the Serve replacements made by arrange, so the next case starts with the host's own
    // entries.
    RestoreEntries();
    Reopen();
  }
  // Only the last zone's failure counts: an earlier graphic zone that fails leaves the text.
  Select({GraphicZone(), CafeZone()});
  test.host().Served(TableId::PDModel).Serve<pdmodel::DrawPageContents>(&FailingDraw);
  // The failed graphic zone still adds its separator ahead of the Cafe text.
  EXPECT_EQ(Drop({kClipboardText}).bytes, kSeparator + kCafe + kSeparator + '\0');
}

TEST_F(ZoneDragTest, AClickInsideASelectedZoneDragsItsFormatsWithCopyOnly) {
  // Sets gStartZoneDrag, which the destructor clears again.
  InstallZoneDrag();
  struct Case {
    const char* what;
    std::function<std::vector<CZoneAnnot*>()> zones;
    std::vector<unsigned> offered;
  };
  const Case cases[] = {
      {"one text zone", [&] { return std::vector{CafeZone()}; }, {kClipboardText, Rtf()}},
      {"one table zone",
       [&] { return std::vector{AddZone(0, 20, 290, 280, 240, ZONE_TABLE)}; },
       {kClipboardText, Rtf()}},
      {"one graphic zone", [&] { return std::vector{GraphicZone()}; }, {kClipboardDib}},
      {"two graphic zones",
       [&] {
         return std::vector{GraphicZone(), AddZone(0, 20, 60, 100, 10, ZONE_GRAPHIC)};
       },
       {kClipboardText, Rtf()}},
      {"a graphic and a text zone",
       [&] {
         return std::vector{GraphicZone(), CafeZone()};
       },
       {kClipboardText, Rtf()}},
  };
  // Only a lone graphic zone offers just the bitmap; every other selection offers text and RTF.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<CZoneAnnot*> zones = c.zones();
    Select(zones);
    // The target accepts move as well, yet the drag must allow and perform a copy only; it asks
    // for the first offered format.
    ScriptDropTarget({kDropEffectCopy | kDropEffectMove, {{c.offered[0]}}});
    Select({zones[0]});  // a press inside a selected zone keeps the selection and drags it
    const std::vector<DragRecord> drags = TakeDragRecords();
    ASSERT_EQ(drags.size(), 1u);
    std::vector<unsigned> offered;
    for (const FormatEtc& format : drags[0].offered) offered.push_back(format.format);
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(drags[0].allowedEffects, kDropEffectCopy);
    EXPECT_EQ(drags[0].effect, kDropEffectCopy);
    ASSERT_EQ(drags[0].answers.size(), 1u);
    EXPECT_TRUE(drags[0].answers[0].answered);
    // No global blocks remain once the drag and its one answered request are over.
    EXPECT_EQ(LiveGlobalBlocks(), 0u);
    Reopen();
  }
  Select({CafeZone()});
  // With the selection cleared, StartZoneDrag must not start a drag, so the scripted target is
  // still waiting.
  CallHost<acroview::ClearSelection>(view, HostBool{1});
  ScriptDropTarget({kDropEffectCopy, {{kClipboardText}}});
  StartZoneDrag(pageView);
  EXPECT_TRUE(DropTargetWaiting()) << "no drag without a selected zone";
}

}  // namespace
