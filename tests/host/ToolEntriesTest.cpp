/*
 * Tests the host's tool entries with two recording tools. Their callbacks append to gCalls and
 * write the dragged rectangle into gDragged, and each test reads both back. The fixture registers
 * both tools before opening a view on the fixture document. The first test checks the order of
 * activate and deactivate calls and which tool records are refused. The second drives scripted
 * presses through the page view, so the tools' drag entries and the host's annotation hit test can
 * be checked in page space.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/ToolDriver.h"
#include "platform/hostapi/AcroView.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

// Callback log in call order; the fixture clears it so each test sees only its own calls.
std::vector<std::string> gCalls;
// The click handlers pass its address to the host's drag entries, and the tests read the resulting
// device rectangle afterwards.
DeviceRect gDragged{};

// Two recording tools; the first one drags a rectangle from each press, the second a corner.
void ActivateA() {
  // Records whether the host already reports an active tool while A's activate runs; the expected
  // "activate A 1" means the new tool is set before its activate is called.
  gCalls.push_back("activate A " + std::to_string(CallHost<acroview::ActiveTool>() != nullptr));
}
void DeactivateA() { gCalls.push_back("deactivate A"); }
void ActivateB() { gCalls.push_back("activate B"); }
void DeactivateB() { gCalls.push_back("deactivate B"); }
// Both tool records answer this same type, since MakeTool installs it for every tool.
Atom TypeA() { return AtomOf("ToolA"); }
HostBool ClickA(ToolRecord*, PageViewHandle pageView, std::int16_t x, std::int16_t y, std::int32_t,
                std::int32_t) {
  // The press point is one corner, and the host fills gDragged with the device rectangle up to the
  // release point.
  CallHost<acroview::DragRect>(pageView, x, y, &gDragged);
  return 1;
}
HostBool ClickB(ToolRecord*, PageViewHandle pageView, std::int16_t x, std::int16_t y, std::int32_t,
                std::int32_t) {
  // Only the bottom-left corner follows the mouse, so top 20 and right 110 of this start rectangle
  // stay fixed in the result.
  const DeviceRect start{10, 20, 110, 120};
  CallHost<acroview::DragCorner>(pageView, x, y, &start, &gDragged, kCornerBottomLeft, 0);
  return 1;
}

// Zero-initialises the record and sets size to the full record size; RegisterTool refuses other
// sizes, as a size of 12 shows in the first test.
ToolRecord MakeTool(void (*activate)(), void (*deactivate)(), decltype(ToolRecord::click) click) {
  ToolRecord tool{};
  tool.size = sizeof(ToolRecord);
  tool.activate = activate;
  tool.deactivate = deactivate;
  tool.click = click;
  tool.getType = &TypeA;
  return tool;
}

class ToolEntriesTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the host, the document and both records exist
  // before the body registers the tools and opens the view.
  ToolEntriesTest() : document(VESK_TEST_PDF_DIR "/stored-zones.pdf") {
    gCalls.clear();
    CallHost<acroview::RegisterTool>(&a);
    CallHost<acroview::RegisterTool>(&b);
    view = &test.host().Views().Open(test.host().Documents().Find(document.doc()));
  }

  TestHost test;
  TestDocument document;
  ToolRecord a = MakeTool(&ActivateA, &DeactivateA, &ClickA);
  ToolRecord b = MakeTool(&ActivateB, &DeactivateB, &ClickB);
  // Points at the view the host owns; it stays valid while test lives.
  HostView* view;
};

TEST_F(ToolEntriesTest, ActivationDeactivatesTheOldToolBeforeTheNewOneStarts) {
  EXPECT_EQ(CallHost<acroview::ActiveTool>(), nullptr);
  CallHost<acroview::SetActiveTool>(&a, HostBool{1});
  // A second activation of the tool that is already active calls nothing, so the log holds one
  // "activate A".
  CallHost<acroview::SetActiveTool>(&a, HostBool{1});
  CallHost<acroview::SetActiveTool>(&b, HostBool{1});
  // A null tool deactivates B and leaves no active tool.
  CallHost<acroview::SetActiveTool>(nullptr, HostBool{1});
  EXPECT_EQ(gCalls, (std::vector<std::string>{"activate A 1", "deactivate A", "activate B",
                                              "deactivate B"}));
  EXPECT_EQ(CallHost<acroview::ToolType>(&a), AtomOf("ToolA"));
  // The copy has the same contents at another address, so it was never registered and activating
  // it throws.
  ToolRecord stranger = a;
  EXPECT_THROW(CallHost<acroview::SetActiveTool>(&stranger, HostBool{1}), HostError);
  stranger.size = 12;
  EXPECT_THROW(CallHost<acroview::RegisterTool>(&stranger), HostError);
}

// Page 1 of the fixture is letter size with a link at [10 10 60 40]; at zoom 1 its device space is
// its page space turned upside down.
TEST_F(ToolEntriesTest, ScriptedPressesDragFromTheirPageAndTheHitTestFindsTheHostsAnnotations) {
  // Scripted presses go to the active tool's click handler, here ClickA.
  CallHost<acroview::SetActiveTool>(&a, HostBool{1});
  ASSERT_TRUE(DragOnPage(*view, PagePoint{1, 100, 700}, 150, 600, 0));
  EXPECT_EQ(view->PageView().PageShown(), 1);
  EXPECT_EQ(view->PageView().ConversionPage(), 1);
  // Converting back gives the page-space rectangle with top above bottom: from (100, 700) to (150,
  // 600).
  const FixedRect page = view->PageView().DeviceToPage(gDragged);
  EXPECT_EQ(std::vector<Fixed>({page.left, page.top, page.right, page.bottom}),
            std::vector<Fixed>(
                {FixedFromInt(100), FixedFromInt(700), FixedFromInt(150), FixedFromInt(600)}));
  // A click without moving drags nothing, so the rectangle collapses to a point.
  ASSERT_TRUE(ClickOnPage(*view, PagePoint{1, 100, 700}, 0, 1));
  EXPECT_EQ(gDragged.left, gDragged.right);
  EXPECT_EQ(gDragged.top, gDragged.bottom);

  CallHost<acroview::SetActiveTool>(&b, HostBool{1});
  ASSERT_TRUE(DragOnPage(*view, PagePoint{1, 10, 700}, 5, 650, 0));
  // The release point converted to device space gives the expected left and bottom of B's corner
  // drag.
  const Fixed h = FixedFromInt(5), v = FixedFromInt(650);
  const DeviceRect up = view->PageView().PageToDevice(FixedRect{h, v, h, v});
  EXPECT_EQ(std::vector<int>({gDragged.left, gDragged.top, gDragged.right, gDragged.bottom}),
            std::vector<int>({up.left, 20, 110, up.top}));

  const PageViewHandle pv = view->PageView().Handle();
  struct Case {
    double x, y;
    HostBool hit;
  };
  // The link is [10 10 60 40]: (30, 20) is inside, (10, 10) on its corner still hits, and (61, 20)
  // just right of it misses.
  for (const Case& c : {Case{30, 20, 1}, Case{10, 10, 1}, Case{61, 20, 0}, Case{300, 300, 0}}) {
    const DeviceRect d =
        view->PageView().PageToDevice(FixedRect{FixedFromInt(int(c.x)), FixedFromInt(int(c.y)),
                                                FixedFromInt(int(c.x)), FixedFromInt(int(c.y))});
    // Preset to -1, so the check shows that HitTest writes this word even on a miss.
    std::int32_t word = -1;
    EXPECT_EQ(CallHost<acroview::HitTest>(pv, d.left, d.top, &word), c.hit) << c.x << " " << c.y;
    EXPECT_EQ(word, c.hit) << c.x << " " << c.y;
  }
}

}  // namespace
