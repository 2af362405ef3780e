// The OLE data source and the drag loop with the scripted drop target.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/mfc/OleDataSource.h"
#include "platform/win/DropTarget.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/KeyState.h"

namespace {

// Format numbers; each render begins with its format's number, so kDib held renders "8:held".
// kOther is never registered with the source.
constexpr unsigned kText = 1, kDib = 8, kOther = 13;

// Renders "<format>:<held or up>" and records what each render was handed.
class CRecordingSource : public COleDataSource {
 public:
  // One record for each call to OnRenderGlobalData, whether or not it refused.
  struct Render {
    unsigned format;
    bool held;
    std::size_t ownBlock;  // 0: asked for a new block
  };
  std::vector<Render> renders;
  // Makes every render return false without writing or allocating anything.
  bool refuse = false;

 protected:
  bool OnRenderGlobalData(const FormatEtc& request, GlobalHandle* block) override {
    // The left button is read at render time: held means the target asked during the drag, before
    // the drop.
    const bool held = (KeyState(kKeyLeftButton) & kKeyDownBit) != 0;
    // The size of the block the target passed in, or 0 when it passed none.
    renders.push_back({request.format, held, GlobalBlockSize(*block)});
    if (refuse) return false;
    const std::string bytes = std::to_string(request.format) + (held ? ":held" : ":up");
    // A block is allocated only when the target passed none. A block the target passed is written
    // into as it is and keeps its full size, so 4 bytes in a 16-byte block come back with 12 NUL
    // bytes after them.
    if (*block == 0) *block = AllocateGlobalBlock(kGlobalFixed | kGlobalZeroInit, bytes.size());
    std::memcpy(LockGlobalBlock(*block), bytes.data(), bytes.size());
    UnlockGlobalBlock(*block);
    return true;
  }
};

class DragDropTest : public ::testing::Test {
 protected:
  // Registering kText twice still offers it only once, as the first test checks.
  DragDropTest() {
    InitializeOle();
    source.DelayRenderData(kText);
    source.DelayRenderData(kDib);
    source.DelayRenderData(kText);
  }
  // After each test, the drag must have released the button and every global block must be freed,
  // the target's own blocks included.
  ~DragDropTest() override {
    UninitializeOle();
    ResetDropTarget();
    EXPECT_EQ(KeyState(kKeyLeftButton), 0) << "the button is up after a drag";
    EXPECT_EQ(LiveGlobalBlocks(), 0u);
  }

  CRecordingSource source;
};

TEST_F(DragDropTest, TheTargetGetsOfferedFormatsHeldThenDroppedAndCopyIsTheEffect) {
  // The target accepts copy or move, then makes requests given as format, whether the button is
  // still held, and the size of the block it passes.
  ScriptDropTarget({kDropEffectCopy | kDropEffectMove,
                    {{kText, false, 0}, {kDib, true, 0}, {kOther, false, 0}, {kText, false, 16}}});
  // The source allows only copy, so copy is the effect even though the target would also take a
  // move.
  EXPECT_EQ(source.DoDragDrop(kDropEffectCopy), kDropEffectCopy);
  const std::vector<DragRecord> drags = TakeDragRecords();
  ASSERT_EQ(drags.size(), 1u);
  const DragRecord& drag = drags[0];
  ASSERT_EQ(drag.offered.size(), 2u) << "offered once each";
  EXPECT_EQ(drag.offered[0].format, kText);
  EXPECT_EQ(drag.offered[1].format, kDib);
  EXPECT_EQ(drag.offered[1].aspect, kAspectContent);
  EXPECT_EQ(drag.offered[1].medium, kMediumGlobal);
  EXPECT_EQ(drag.allowedEffects, kDropEffectCopy);
  EXPECT_EQ(drag.effect, kDropEffectCopy);

  struct Expected {
    unsigned format;
    bool answered;
    std::string bytes;
  };
  // Answers are in the order the target made them, so the held kDib request comes first although
  // it was scripted second.
  const Expected expected[] = {{kDib, true, "8:held"},  // the held request comes before the drop
                               {kText, true, "1:up"},
                               {kOther, false, ""},  // never offered: not rendered
                               {kText, true, std::string("1:up") + std::string(12, '\0')}};
  ASSERT_EQ(drag.answers.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drag.answers[i].request.format, expected[i].format);
    EXPECT_EQ(drag.answers[i].answered, expected[i].answered);
    EXPECT_EQ(drag.answers[i].bytes, expected[i].bytes);
  }
  // Three renders for four requests, because the unoffered kOther was never rendered.
  ASSERT_EQ(source.renders.size(), 3u);
  EXPECT_TRUE(source.renders[0].held);
  EXPECT_FALSE(source.renders[1].held);
  EXPECT_EQ(source.renders[1].ownBlock, 0u);
  EXPECT_EQ(source.renders[2].ownBlock, 16u) << "the target's own block";
}

TEST_F(DragDropTest, WithoutADropNothingIsAskedAfterTheButtonIsReleased) {
  struct Case {
    const char* what;
    bool oleReady;
    bool scripted;
    std::uint32_t accepted;
    std::size_t renders;  // the held request only, or nothing at all
  };
  // A target that accepts none of the allowed effects gets no drop, so only its held request is
  // rendered. Without a target, or without OLE, nothing is rendered, and every case ends with no
  // effect.
  const Case cases[] = {
      {"a target that takes only moves", true, true, kDropEffectMove, 1},
      {"a target that takes nothing", true, true, kDropEffectNone, 1},
      {"no target under the mouse", true, false, kDropEffectCopy, 0},
      {"OLE not initialised on the thread", false, true, kDropEffectCopy, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    source.renders.clear();
    if (c.scripted) ScriptDropTarget({c.accepted, {{kText, true, 0}, {kText, false, 0}}});
    if (!c.oleReady) UninitializeOle();
    EXPECT_EQ(source.DoDragDrop(kDropEffectCopy), kDropEffectNone);
    EXPECT_EQ(source.renders.size(), c.renders);
    if (!c.oleReady) {
      EXPECT_TRUE(DropTargetWaiting()) << "no drag took place";
      // OLE is set up again for the next case and for the destructor's UninitializeOle.
      InitializeOle();
    }
    // Drops a script a case left unused before the next case scripts its own.
    ResetDropTarget();
  }
}

TEST_F(DragDropTest, ARefusedRenderLeavesTheTargetOnlyItsOwnBlockToFree) {
  source.refuse = true;
  // Both requests come after the drop, and the second passes its own 8-byte block, which the
  // destructor's block count then requires to be freed.
  ScriptDropTarget({kDropEffectCopy, {{kText, false, 0}, {kDib, false, 8}}});
  // A refused render does not change the effect: the drop still takes place as a copy.
  EXPECT_EQ(source.DoDragDrop(kDropEffectCopy), kDropEffectCopy);
  const std::vector<DragRecord> drags = TakeDragRecords();
  ASSERT_EQ(drags.at(0).answers.size(), 2u);
  EXPECT_FALSE(drags[0].answers[0].answered);
  EXPECT_FALSE(drags[0].answers[1].answered);
}

}  // namespace
