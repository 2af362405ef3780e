/*
 * Tests PutClipboardData against the simulated clipboard and global memory. Each case starts with
 * a clipboard holding only a four-byte bitmap, then arranges a condition: a memory limit, a
 * clipboard held open, or refused sets. It then puts "ab" in one format, emptying the clipboard
 * first or not. Each case checks the formats left, the stored bytes with the format's terminator,
 * and that no refused block stays allocated.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/Clipboard.h"
#include "platform/win/GlobalMemory.h"
#include "plugin/extract/ClipboardOutput.h"

namespace {

// The clipboard holds a bitmap "prev" only.
void StartWithBitmap() {
  // Clears any clipboard state and lifts the memory limit left over from the previous case.
  ResetClipboard();
  SetGlobalMemoryLimit(SIZE_MAX);
  const GlobalHandle previous = AllocateGlobalBlock(kGlobalMoveable, 4);
  std::memcpy(LockGlobalBlock(previous), "prev", 4);
  UnlockGlobalBlock(previous);
  ClipboardOpen(0);
  ClipboardSetData(kClipboardDib, previous);
  ClipboardClose();
}

class PutClipboardDataTest : public ::testing::Test {
 protected:
  // Restores the clipboard and the memory limit so the next test starts from defaults.
  ~PutClipboardDataTest() override {
    ResetClipboard();
    SetGlobalMemoryLimit(SIZE_MAX);
  }
};

TEST_F(PutClipboardDataTest, PutsTheBytesWithTheFormatsTerminatorOrLeavesTheClipboardAsItWas) {
  const unsigned rtf = ClipboardRegisterFormat("Rich Text Format");
  struct Case {
    const char* what;
    std::function<void()> arrange;
    unsigned format;
    bool emptyFirst;
    bool ok;
    std::vector<unsigned> formats;
    std::string stored;  // the format's bytes afterwards
  };
  const std::function<void()> none = [] {};
  // A limit of 6 makes the new block's allocation fail, so the clipboard must keep its bitmap.
  const std::function<void()> noMemory = [] { SetGlobalMemoryLimit(6); };
  const std::function<void()> heldOpen = [] { ClipboardOpen(0); };
  const std::function<void()> refused = [] { RefuseClipboardSetsAfter(0); };
  // Plain and OEM text end with one NUL and UTF-16 with two; the rich-text case stores "ab" with
  // none.
  const std::string text("ab\0", 3);
  const std::string wide("ab\0\0", 4);
  const Case cases[] = {
      {"text, emptied first", none, kClipboardText, true, true, {kClipboardText}, text},
      {"OEM text added",
       none,
       kClipboardOemText,
       false,
       true,
       {kClipboardDib, kClipboardOemText},
       text},
      {"UTF-16 text", none, kClipboardUnicodeText, true, true, {kClipboardUnicodeText}, wide},
      {"rich text: no terminator", none, rtf, true, true, {rtf}, "ab"},
      {"no memory for the block", noMemory, kClipboardText, true, false, {kClipboardDib}, ""},
      {"clipboard held open", heldOpen, kClipboardText, true, false, {kClipboardDib}, ""},
      {"set refused after emptying", refused, kClipboardText, true, false, {}, ""},
      {"set refused, not emptied", refused, kClipboardText, false, false, {kClipboardDib}, ""},
  };
  for (const Case& c : cases) {
    StartWithBitmap();
    c.arrange();
    EXPECT_EQ(PutClipboardData("ab", 2, c.format, c.emptyFirst), c.ok) << c.what;
    // Only the held-open case leaves the clipboard open, so closing it here is harmless in the
    // other cases.
    ClipboardClose();  // only the held-open case leaves it open
    EXPECT_EQ(ClipboardFormats(), c.formats) << c.what;
    if (c.ok) {
      EXPECT_EQ(ClipboardData(c.format), c.stored) << c.what;
    }
    // Each format on the clipboard owns one block, so any extra live block would be a refused
    // block that was not freed.
    EXPECT_EQ(LiveGlobalBlocks(), c.formats.size()) << c.what << ": a refused block is freed";
    // -1 switches refusal off again for the next case.
    RefuseClipboardSetsAfter(-1);
    SetGlobalMemoryLimit(SIZE_MAX);
    // Opening succeeds only if PutClipboardData closed the clipboard on every path, failed ones
    // included.
    EXPECT_TRUE(ClipboardOpen(0)) << c.what << ": the clipboard was closed";
    ClipboardClose();
  }
}

}  // namespace
