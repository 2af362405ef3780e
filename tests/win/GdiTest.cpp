/*
 * Tests the GDI layer: memory device contexts, brushes, pens, bitmaps, palettes and clip regions,
 * checked pixel by pixel, and the drawing recording that logs calls per context. The GdiTest
 * fixture makes a memory DC with a 20x10 bitmap selected, which starts white as the cases show, so
 * every test draws on a fresh white surface. An object selected into a DC cannot be deleted until
 * it is deselected or the DC is deleted, and the tests rely on that throughout.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/Gdi.h"
#include "platform/win/ScreenDC.h"
#include "tests/support/HeapInUse.h"

namespace {

class GdiTest : public ::testing::Test {
 protected:
  GdiTest() : dc(CreateMemoryDC()), bitmap(CreateBitmapObject(20, 10)) {
    SelectGdiObject(dc, bitmap);
  }
  // The DC goes first, because a bitmap still selected into a DC cannot be deleted.
  ~GdiTest() override {
    DeleteMemoryDC(dc);
    DeleteGdiObject(bitmap);
  }
  // Members are built in declaration order, so the recording exists before the DC is made and sees
  // every call the test makes on it.
  CDrawingRecording recording;
  DeviceContext dc;
  GdiHandle bitmap;
};

constexpr ColorRef kWhite = MakeRgb(255, 255, 255);

TEST_F(GdiTest, PatternOperationsCombineTheBrushWithTheDestination) {
  const ColorRef blue = MakeRgb(0, 120, 215);
  GdiHandle brush = CreateSolidBrush(blue);
  SelectGdiObject(dc, brush);
  struct Case {
    std::uint32_t rop;
    ColorRef before, after;
  };
  // Each case first paints the pixel to "before" with a fill brush, then applies the operation
  // with blue selected. For example, DstInvert turns red (255,0,0) into (0,255,255), the
  // destination's complement, whatever the brush.
  const std::vector<Case> cases = {
      {kRopPatCopy, kWhite, blue},
      {kRopDstInvert, MakeRgb(255, 0, 0), MakeRgb(0, 255, 255)},
      {kRopPatInvert, kWhite, ~blue & 0xFFFFFF},
      {kRopNotPatXorDst, kWhite, blue},  // not (pattern xor white) = pattern
      {kRopNotPatXorDst, blue, kWhite},
      {kRopBlackness, kWhite, 0},
      {kRopWhiteness, 0, kWhite},
  };
  for (const Case& c : cases) {
    GdiHandle fill = CreateSolidBrush(c.before);
    SelectGdiObject(dc, fill);
    // The tested brush is selected again before the fill brush is deleted, because a selected
    // brush cannot be deleted.
    PatternBlit(dc, 0, 0, 1, 1, kRopPatCopy);
    SelectGdiObject(dc, brush);
    DeleteGdiObject(fill);
    EXPECT_TRUE(PatternBlit(dc, 0, 0, 1, 1, c.rop));
    EXPECT_EQ(PixelAt(dc, 0, 0), c.after) << std::hex << c.rop;
  }
  EXPECT_FALSE(DeleteGdiObject(brush));  // still selected
  SelectGdiObject(dc, NullBrush());
  EXPECT_TRUE(DeleteGdiObject(brush));
  // NullBrush is a stock object, so deleting it fails even though it is no longer selected.
  EXPECT_FALSE(DeleteGdiObject(NullBrush()));
}

TEST_F(GdiTest, ClipIntersectsExcludesAndResets) {
  GdiHandle brush = CreateSolidBrush(0);
  SelectGdiObject(dc, brush);
  // Clip rectangles leave out their right and bottom edges. The first gives x 2..9 and y 2..7, the
  // second narrows x to 4..9, and the exclusion removes x 5..6 by y 3..4.
  IntersectClip(dc, 2, 2, 10, 8);
  IntersectClip(dc, 4, 0, 20, 10);  // now 4..10 x 2..8
  ExcludeClip(dc, 5, 3, 7, 5);
  PatternBlit(dc, 0, 0, 20, 10, kRopPatCopy);
  struct Case {
    int x, y;
    bool painted;
  };
  for (const Case& c : std::vector<Case>{{3, 3, false},
                                         {4, 2, true},
                                         {9, 7, true},
                                         {10, 7, false},
                                         {5, 3, false},
                                         {6, 4, false},
                                         {7, 4, true},
                                         {4, 8, false}}) {
    // Black means painted, because the brush is colour 0 and the bitmap starts white. So (10,7)
    // and (4,8) stay white on the excluded edges.
    EXPECT_EQ(PixelAt(dc, c.x, c.y) == 0, c.painted) << c.x << "," << c.y;
  }
  SaveDCState(dc);
  IntersectClip(dc, 0, 0, 1, 1);
  // The restore pops the state saved above, and a second restore fails because nothing is saved.
  EXPECT_TRUE(RestoreDCState(dc));
  EXPECT_FALSE(RestoreDCState(dc));
  // ResetClip removes the clip still left after the restore, so the full fill reaches (0,0), which
  // lay outside it.
  ResetClip(dc);
  PatternBlit(dc, 0, 0, 20, 10, kRopPatCopy);
  EXPECT_EQ(PixelAt(dc, 0, 0), 0u);
  // The recording names each call with its arguments and the raster operation in hex.
  EXPECT_EQ(recording.Calls(dc).back(), "PatternBlit 0 0 20 10 f00021");
  SelectGdiObject(dc, NullBrush());
  DeleteGdiObject(brush);
}

TEST_F(GdiTest, RectanglesOutlineWithThePenAndFillWithTheBrush) {
  const ColorRef red = MakeRgb(255, 0, 0);
  // An inside-frame pen of width 3 keeps its whole width inside the rectangle: columns 0 to 2 are
  // red, and column 3 is already the unpainted inside.
  GdiHandle frame = CreatePenObject(kPenInsideFrame, 3, red);
  SelectGdiObject(dc, frame);
  SelectGdiObject(dc, NullBrush());
  DrawRectangle(dc, 0, 0, 10, 10);
  EXPECT_EQ(PixelAt(dc, 0, 0), red);
  EXPECT_EQ(PixelAt(dc, 2, 5), red);
  EXPECT_EQ(PixelAt(dc, 3, 5), kWhite);  // the null brush leaves the inside
  EXPECT_EQ(PixelAt(dc, 10, 5), kWhite);
  // A dot pen of width 0 draws a line one pixel wide with gaps.
  GdiHandle dots = CreatePenObject(kPenDot, 0, 0);
  SelectGdiObject(dc, dots);
  DrawRectangle(dc, 11, 0, 20, 10);
  int painted = 0;
  // Counts the black pixels along the top edge, x 11 to 19.
  for (int x = 11; x < 20; ++x) painted += PixelAt(dc, x, 0) == 0;
  EXPECT_GT(painted, 2);
  EXPECT_LT(painted, 9);  // dotted: gaps along the edge
  // frame is selected again so dots can be deleted. frame itself then fails to delete until the DC
  // is gone, and a fresh DC is made for the fixture's destructor.
  SelectGdiObject(dc, frame);
  EXPECT_TRUE(DeleteGdiObject(dots));
  EXPECT_FALSE(DeleteGdiObject(frame));
  DeleteMemoryDC(dc);  // deselects everything
  dc = CreateMemoryDC();
  EXPECT_TRUE(DeleteGdiObject(frame));
}

TEST_F(GdiTest, BlitsCombineSourcePixelsWithTheDestination) {
  std::vector<ColorRef> pattern(4 * 3);
  // Multiplying i by a constant gives each of the 12 pixels its own colour, so any misplaced pixel
  // shows.
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<ColorRef>(i * 0x0A1B2C);
  GdiHandle picture = CreateBitmapFromPixels(4, 3, pattern);
  DeviceContext source = CreateMemoryDC();
  SelectGdiObject(source, picture);
  EXPECT_TRUE(BlitBits(dc, 5, 2, 4, 3, source, 0, 0, kRopSrcCopy));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(PixelAt(dc, 5 + x, 2 + y), pattern[y * 4 + x]) << x << "," << y;
  // The pixels just left and just right of the copied 4x3 block stay white: the copy covers x 5 to
  // 8 and y 2 to 4 only.
  EXPECT_EQ(PixelAt(dc, 4, 2), kWhite);
  EXPECT_EQ(PixelAt(dc, 9, 4), kWhite);
  EXPECT_TRUE(BlitBits(dc, 5, 2, 4, 3, source, 0, 0, kRopSrcInvert));  // xor with itself
  EXPECT_EQ(PixelAt(dc, 6, 3), 0u);
  // Overlapping within one bitmap: every pixel moves one place right.
  EXPECT_TRUE(BlitBits(source, 1, 0, 3, 1, source, 0, 0, kRopSrcCopy));
  // Comparing with pattern[x - 1] checks that each source pixel was read before it was
  // overwritten.
  for (int x = 1; x < 4; ++x) EXPECT_EQ(PixelAt(source, x, 0), pattern[x - 1]);
  DeviceContext empty = CreateMemoryDC();
  // A memory DC with no bitmap selected has no pixels to read, so the blit fails.
  EXPECT_FALSE(BlitBits(dc, 0, 0, 1, 1, empty, 0, 0, kRopSrcCopy));
  DeleteMemoryDC(empty);
  DeleteMemoryDC(source);
  DeleteGdiObject(picture);
}

TEST_F(GdiTest, HalftoneBrushDarkensEveryOtherPixel) {
  GdiHandle halftone = CreateHalftoneBrush();
  SelectGdiObject(dc, halftone);
  PatternBlit(dc, 0, 0, 4, 2, kRopPatAnd);  // text black, background white
  // The halftone alternates with x + y: (0,0) stays white while (1,0) and (0,1) turn black, a
  // checkerboard.
  const ColorRef expected[2][4] = {{kWhite, 0, kWhite, 0}, {0, kWhite, 0, kWhite}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelAt(dc, x, y), expected[y][x]) << x << "," << y;
  SelectGdiObject(dc, NullBrush());
  EXPECT_TRUE(DeleteGdiObject(halftone));
}

// A screen-compatible bitmap takes the requested size and starts black, and zero width gives no
// bitmap.
TEST(ScreenDCTest, CompatibleBitmapsStartBlackAndPalettesChangeNoColour) {
  DeviceContext screen = GetScreenDC();
  GdiHandle bitmap = CreateCompatibleBitmap(screen, 3, 2);
  int width = 0, height = 0;
  ASSERT_TRUE(GetBitmapDimensions(bitmap, &width, &height));
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(CreateCompatibleBitmap(screen, 0, 2), nullptr);
  DeviceContext dc = CreateMemoryDC();
  SelectGdiObject(dc, bitmap);
  EXPECT_EQ(PixelAt(dc, 2, 1), 0u);
  GdiHandle palette = CreatePaletteObject({MakeRgb(1, 2, 3)});
  // Selecting the first palette answers the previous one, which is null here, and realizing maps
  // no entries.
  EXPECT_EQ(SelectPaletteObject(dc, palette, false), nullptr);
  EXPECT_EQ(RealizeSelectedPalette(dc), 0);
  EXPECT_FALSE(DeleteGdiObject(palette));  // selected
  // Selecting null gives back the palette, after which it can be deleted.
  EXPECT_EQ(SelectPaletteObject(dc, nullptr, true), palette);
  EXPECT_TRUE(DeleteGdiObject(palette));
  // NullBrush is no bitmap, so no dimensions are given.
  EXPECT_FALSE(GetBitmapDimensions(NullBrush(), &width, &height));
  DeleteMemoryDC(dc);
  DeleteGdiObject(bitmap);
  ReleaseScreenDC(screen);
}

// A context lives as long as its window or page view, which a served host keeps for months: its
// calls are kept only while a recording lives, by the one made last, and go with the context.
TEST(DrawingRecordingTest, CallsAreKeptOnlyWhileARecordingLives) {
  DeviceContext dc = CreateMemoryDC();
  GdiHandle bitmap = CreateBitmapObject(4, 4);
  SelectGdiObject(dc, bitmap);
  const auto blit = [&](int side) { PatternBlit(dc, 0, 0, side, side, kRopDstInvert); };
  // A hundred blits first let any one-time growth settle. Ten thousand more with no recording
  // alive must grow the heap by less than 16 KiB, so nothing is stored per call.
  for (int i = 0; i < 100; ++i) blit(1);
  const std::size_t before = HeapBytesInUse();
  for (int i = 0; i < 10000; ++i) blit(1);
  EXPECT_LT(HeapBytesInUse(), before + 16 * 1024);
  {
    const CDrawingRecording outer;
    blit(1);
    {
      const CDrawingRecording inner;
      // Only the recording made last gets calls. The inner one sees just the 2x2 blit, and the
      // outer never sees it, gaining only the blits before and after.
      blit(2);
      EXPECT_EQ(inner.Calls(dc), std::vector<std::string>{"PatternBlit 0 0 2 2 550009"});
    }
    blit(3);
    EXPECT_EQ(outer.Calls(dc), (std::vector<std::string>{"PatternBlit 0 0 1 1 550009",
                                                         "PatternBlit 0 0 3 3 550009"}));
    // Deleting the DC drops its kept calls, even though the recording still lives.
    DeleteMemoryDC(dc);
    EXPECT_TRUE(outer.Calls(dc).empty());
  }
  DeleteGdiObject(bitmap);
}

}  // namespace
