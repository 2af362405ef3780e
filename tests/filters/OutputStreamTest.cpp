/*
 * Exercises the block-based output stream with small block steps so that writes, truncation and
 * reads all cross block ends. MoveBack drops bytes from the end, and GetBytes and GetBlocks must
 * agree with a plain string kept alongside. SpillTo hands older blocks to a callback and keeps
 * only the newest ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "filters/OutputStream.h"

TEST(OutputStream, MovingBackTruncatesSoLaterBytesReplaceTheDropped) {
  COutputStream stream(4);
  stream.Write("a,b,c,");
  stream.MoveBack(1);
  stream.Write("\r\n");
  EXPECT_EQ(stream.GetBytes(), "a,b,c\r\n");
  // Moving back past the start clamps the size at zero, and writing still works afterwards.
  stream.MoveBack(100);
  EXPECT_EQ(stream.GetSize(), 0u);
  stream.Write("x");
  EXPECT_EQ(std::string(stream.GetData(), stream.GetSize()), "x");
}

TEST(OutputStream, GrowsPastItsStepKeepingEveryByte) {
  COutputStream stream(3);
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    // Piece lengths cycle through 0 to 6, so some writes are empty; dropping 5 bytes with a step
    // of 3 can cut across two blocks.
    std::string piece(static_cast<size_t>(i % 7), static_cast<char>('a' + i % 26));
    stream.Write(piece);
    expected += piece;
    if (i % 10 == 9) {  // across block ends
      stream.MoveBack(5);
      expected.resize(expected.size() - 5);
    }
  }
  std::string blocks;
  for (std::string_view block : stream.GetBlocks()) blocks += block;
  EXPECT_EQ(blocks, expected);
  EXPECT_EQ(stream.GetSize(), expected.size());
  EXPECT_EQ(stream.GetBytes(), expected);
  // Writing after GetBytes has joined the blocks must still append to them.
  stream.Write("tail");  // after the blocks were joined
  EXPECT_EQ(stream.GetBytes(), expected + "tail");
}

TEST(OutputStream, SpillsAllButItsNewestBlocks) {
  COutputStream stream(4);
  stream.Write("held");
  std::string spilled;
  // "held" is written before the callback is set, yet the check expects it in the spilled text
  // ahead of the held blocks.
  stream.SpillTo([&](std::string_view bytes) { spilled += bytes; });
  std::string expected = "held";
  for (int i = 0; i < 200; ++i) {
    const std::string piece(static_cast<size_t>(i % 6), static_cast<char>('a' + i % 26));
    stream.Write(piece);
    expected += piece;
  }
  stream.MoveBack(3);  // within the newest blocks
  expected.resize(expected.size() - 3);
  std::string held;
  for (std::string_view block : stream.GetBlocks()) held += block;
  // With a step of 4, at most two blocks (8 bytes) stay held, so the MoveBack of 3 above has to
  // land inside them.
  EXPECT_LE(held.size(), 8u) << "two blocks at most stay";
  EXPECT_EQ(spilled + held, expected);
  EXPECT_EQ(stream.GetSize(), expected.size());
}
