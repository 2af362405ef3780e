/*
 * Tests the emulated global memory blocks and clipboard. Blocks are allocated, locked and freed
 * through handles under a settable byte limit. The clipboard takes blocks only while open, frees a
 * format's old block when that format is set again, logs each call and can dump each format to a
 * file. The fixture resets the clipboard before and after each test and checks that no block is
 * left live, so every test must free each block it makes or hand it to the clipboard.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/Clipboard.h"
#include "platform/win/GlobalMemory.h"
#include "tests/support/ScratchFolder.h"

namespace {

using Log = std::vector<std::string>;

// Copies the bytes into a new moveable, shareable block and unlocks it again. The caller gets the
// handle and must either free it or give it to the clipboard.
GlobalHandle Block(const std::string& bytes) {
  const GlobalHandle block = AllocateGlobalBlock(kGlobalMoveable | kGlobalShare, bytes.size());
  std::memcpy(LockGlobalBlock(block), bytes.data(), bytes.size());
  UnlockGlobalBlock(block);
  return block;
}

class ClipboardTest : public ::testing::Test {
 protected:
  ClipboardTest() { ResetClipboard(); }
  // The limit goes back to SIZE_MAX before blocks are counted, so a limit one test sets does not
  // carry into the next. The zero count is the leak check for every test.
  ~ClipboardTest() override {
    ResetClipboard();
    SetGlobalMemoryLimit(SIZE_MAX);
    EXPECT_EQ(LiveGlobalBlocks(), 0u);
  }
};

TEST_F(ClipboardTest, GlobalBlocksAreZeroedOnlyWhenAskedAndLimited) {
  const GlobalHandle zeroed = AllocateGlobalBlock(kGlobalFixed | kGlobalZeroInit, 4);
  const GlobalHandle raw = AllocateGlobalBlock(kGlobalMoveable, 4);
  EXPECT_EQ(std::string(static_cast<char*>(LockGlobalBlock(zeroed)), 4), std::string(4, '\0'));
  EXPECT_NE(std::string(static_cast<char*>(LockGlobalBlock(raw)), 4), std::string(4, '\0'));
  // Raw holds a single lock, so the first unlock succeeds and the second finds no lock left and
  // fails.
  EXPECT_TRUE(UnlockGlobalBlock(raw));
  EXPECT_FALSE(UnlockGlobalBlock(raw));
  const GlobalHandle empty = AllocateGlobalBlock(kGlobalFixed, 0);
  EXPECT_NE(LockGlobalBlock(empty), nullptr) << "an empty block has an address";
  EXPECT_EQ(LiveGlobalBlocks(), 3u);

  // The live blocks hold 4 + 4 + 0 = 8 bytes. Under a limit of 10, a 3-byte block would bring that
  // to 11 and is refused, while a 2-byte block brings it to exactly 10 and fits.
  SetGlobalMemoryLimit(10);
  EXPECT_EQ(AllocateGlobalBlock(kGlobalFixed, 3), 0u) << "8 bytes are live already";
  const GlobalHandle fits = AllocateGlobalBlock(kGlobalFixed, 2);
  EXPECT_NE(fits, 0u);
  // FreeGlobalBlock returns 0 when it frees a block. Zeroed and empty are freed while still
  // locked.
  for (GlobalHandle block : {zeroed, raw, fits, empty}) EXPECT_EQ(FreeGlobalBlock(block), 0u);
  EXPECT_EQ(FreeGlobalBlock(raw), raw) << "a freed handle is no block";
  EXPECT_EQ(LockGlobalBlock(raw), nullptr);
}

TEST_F(ClipboardTest, RegisteredFormatsKeepTheirNumber) {
  const unsigned rtf = ClipboardRegisterFormat("Rich Text Format");
  // The name is matched without regard to case, so both spellings get the same number.
  // ClipboardFormatName gives the registered spelling, a fixed name for a standard format, or
  // "format-N" for a number that has neither.
  EXPECT_GE(rtf, 0xC000u);
  EXPECT_EQ(ClipboardRegisterFormat("Rich Text Format"), rtf);
  EXPECT_EQ(ClipboardRegisterFormat("rich text FORMAT"), rtf);
  const unsigned other = ClipboardRegisterFormat("Vesk Zone");
  EXPECT_NE(other, rtf);
  EXPECT_EQ(ClipboardRegisterFormat(""), 0u);
  EXPECT_EQ(ClipboardFormatName(rtf), "Rich Text Format");
  EXPECT_EQ(ClipboardFormatName(kClipboardUnicodeText), "unicode-text");
  EXPECT_EQ(ClipboardFormatName(2), "format-2");
}

TEST_F(ClipboardTest, OnlyAnOpenClipboardTakesBlocksAndEmptyingFreesThem) {
  const GlobalHandle early = Block("x");
  EXPECT_FALSE(ClipboardSetData(kClipboardText, early)) << "not open";
  EXPECT_EQ(FreeGlobalBlock(early), 0u) << "a refused block stays the caller's";

  ASSERT_TRUE(ClipboardOpen(0));
  EXPECT_FALSE(ClipboardOpen(0)) << "open already";
  // Setting a format that is already held replaces its block and frees the old one, so only two
  // blocks are live after closing. ClipboardFormats lists formats in the order each was first set,
  // which is not sorted by number.
  EXPECT_TRUE(ClipboardSetData(kClipboardOemText, Block("old")));
  EXPECT_TRUE(ClipboardSetData(kClipboardText, Block("text")));
  EXPECT_TRUE(ClipboardSetData(kClipboardOemText, Block("oem")));
  EXPECT_FALSE(ClipboardSetData(kClipboardDib, 999999)) << "no such block";
  EXPECT_TRUE(ClipboardClose());
  EXPECT_FALSE(ClipboardClose());
  EXPECT_EQ(ClipboardFormats(), (std::vector<unsigned>{kClipboardOemText, kClipboardText}));
  EXPECT_EQ(ClipboardData(kClipboardOemText), "oem");
  EXPECT_EQ(ClipboardData(kClipboardDib), std::nullopt);
  EXPECT_EQ(LiveGlobalBlocks(), 2u) << "the replaced block was freed";

  EXPECT_FALSE(ClipboardEmpty()) << "closed";
  ASSERT_TRUE(ClipboardOpen(0));
  EXPECT_TRUE(ClipboardEmpty());
  EXPECT_TRUE(ClipboardClose());
  EXPECT_TRUE(ClipboardFormats().empty());
  EXPECT_EQ(LiveGlobalBlocks(), 0u);
  // The log names each call by its format number and marks a refused call as refused, including
  // the set tried before the clipboard was opened.
  EXPECT_EQ(ClipboardLog(), (Log{"set 1 refused", "open", "open refused", "set 7", "set 1", "set 7",
                                 "set 8 refused", "close", "close refused", "empty refused", "open",
                                 "empty", "close"}));
}

TEST_F(ClipboardTest, RefusedSetsFollowTheGivenCount) {
  // After one accepted set, later sets are refused. A refused block still belongs to the caller,
  // so the test frees it itself.
  RefuseClipboardSetsAfter(1);
  ASSERT_TRUE(ClipboardOpen(0));
  EXPECT_TRUE(ClipboardSetData(kClipboardText, Block("a")));
  const GlobalHandle refused = Block("b");
  EXPECT_FALSE(ClipboardSetData(kClipboardOemText, refused));
  EXPECT_EQ(FreeGlobalBlock(refused), 0u);
  ClipboardClose();
  ResetClipboard();
  ASSERT_TRUE(ClipboardOpen(0)) << "the reset closed the clipboard and ended the refusal";
  EXPECT_TRUE(ClipboardSetData(kClipboardText, Block("c")));
  ClipboardClose();
}

TEST_F(ClipboardTest, DumpWritesEachFormatToAFileNamedAfterIt) {
  const unsigned rtf = ClipboardRegisterFormat("Rich Text Format");
  ASSERT_TRUE(ClipboardOpen(0));
  ClipboardSetData(kClipboardText, Block(std::string("ab\0", 3)));
  ClipboardSetData(rtf, Block("{\\rtf1}"));
  ClipboardClose();
  ScratchFolder folder;
  // One file is written per format, named after the format's name with spaces turned into
  // underscores and ".bin" added, and embedded zero bytes are kept. The paths come back in the
  // order the formats were set. A folder that does not exist gives an empty list.
  const std::vector<std::string> files = DumpClipboard(folder.path().string());
  EXPECT_EQ(files, (std::vector<std::string>{folder.File("text.bin"),
                                             folder.File("Rich_Text_Format.bin")}));
  EXPECT_EQ(folder.Read("text.bin"), std::string("ab\0", 3));
  EXPECT_EQ(folder.Read("Rich_Text_Format.bin"), "{\\rtf1}");
  EXPECT_TRUE(DumpClipboard(folder.File("missing")).empty());
}

}  // namespace
