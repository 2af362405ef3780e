/*
 * Tests the packed-DIB helpers: colour-table size and pixel offset from info and core headers, GDI
 * bitmap to DIB and back, a failed allocation, and reading BMP bytes from memory. The fixture
 * builds a 5×3 white bitmap with a red top-left and a blue bottom-right pixel. Its destructor
 * checks that the count of live global blocks is back where it started, so every DIB a test gets
 * must be freed.
 */
#include "filters/PackedDib.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "filters/DibFile.h"
#include "platform/win/ScreenDC.h"
#include "tests/filters/BmpBytes.h"

namespace {

TEST(PackedDibTest, ColourTableSizeFollowsTheHeader) {
  struct Case {
    std::uint16_t bits;
    std::uint32_t colorsUsed;
    std::uint32_t entries;
  };
  // A colour count of 0 means 2^bits entries for 1, 4 and 8 bits and none for 16 or 24 bits; a
  // nonzero count wins even at 24 bits.
  const Case cases[] = {{1, 0, 2},  {4, 0, 16}, {8, 0, 256}, {8, 17, 17},
                        {24, 0, 0}, {24, 5, 5}, {16, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.colorsUsed << " used");
    // Sized for the largest table (256 four-byte entries), so the offset FindDibBits returns stays
    // inside the buffer.
    std::vector<std::uint8_t> block(sizeof(BitmapInfoHeader) + 256 * 4);
    const BitmapInfoHeader header{40, 1, 1, 1, c.bits, 0, 0, 0, 0, c.colorsUsed, 0};
    std::memcpy(block.data(), &header, sizeof header);
    EXPECT_EQ(GetDibColorCount(block.data()), c.entries);
    EXPECT_EQ(GetDibPaletteSize(block.data()), c.entries * 4);
    // For example, 8 bits with 17 colours used puts the bits at 40 + 17 * 4 = 108.
    EXPECT_EQ(FindDibBits(block.data()), block.data() + 40 + c.entries * 4);
  }
  // A 12-byte core header has three-byte entries: 4 bits give 16 entries, 48 bytes, and bits at
  // offset 60, the buffer's end.
  std::vector<std::uint8_t> block(12 + 48);
  const BitmapCoreHeader core{12, 1, 1, 1, 4};
  std::memcpy(block.data(), &core, sizeof core);
  EXPECT_EQ(GetDibColorCount(block.data()), 16u);
  EXPECT_EQ(GetDibPaletteSize(block.data()), 48u);
  EXPECT_EQ(FindDibBits(block.data()), block.data() + block.size());
}

class DibConversionTest : public ::testing::Test {
 protected:
  DibConversionTest() {
    std::vector<ColorRef> pixels(5 * 3, MakeRgb(255, 255, 255));
    pixels[0] = MakeRgb(255, 0, 0);   // top left
    pixels[14] = MakeRgb(0, 0, 255);  // bottom right
    bitmap = CreateBitmapFromPixels(5, 3, pixels);
    dc = CreateMemoryDC();
  }
  ~DibConversionTest() override {
    DeleteMemoryDC(dc);
    DeleteGdiObject(bitmap);
    EXPECT_EQ(LiveGlobalBlocks(), blocksBefore);
  }
  // Declared first, so it is counted before the constructor body creates the bitmap and the device
  // context.
  std::size_t blocksBefore = LiveGlobalBlocks();
  GdiHandle bitmap;
  DeviceContext dc;
};

TEST_F(DibConversionTest, DepthAndCompressionPairsGiveTheirLayout) {
  struct Case {
    int bits;
    std::uint32_t compression;
    int depth;  // 0: refused
  };
  // Only uncompressed 1, 4, 8 and 24 bits are expected to convert; depth 0, 16 and 32 and every
  // run-length pairing give no DIB.
  const Case cases[] = {{1, kDibRgb, 1},  {4, kDibRgb, 4},  {8, kDibRgb, 8},   {24, kDibRgb, 24},
                        {0, kDibRle8, 0}, {4, kDibRle4, 0}, {8, kDibRle8, 0},  {0, kDibRgb, 0},
                        {1, kDibRle8, 0}, {16, kDibRgb, 0}, {24, kDibRle4, 0}, {32, kDibRgb, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, compression " << c.compression);
    const GlobalHandle dib = CreateDibFromBitmap(dc, bitmap, c.bits, c.compression, nullptr);
    ASSERT_EQ(dib != 0, c.depth != 0);  // the screen converts no run-length encoding
    if (dib == 0) continue;
    const auto* header = static_cast<const BitmapInfoHeader*>(LockGlobalBlock(dib));
    // Rows are padded to 32 bits: 5 pixels at 4 bits give (20 + 31) / 32 * 4 = 4 bytes, and at 24
    // bits (120 + 31) / 32 * 4 = 16.
    const std::uint32_t rowBytes = (c.depth * 5 + 31) / 32 * 4;
    EXPECT_EQ(header->bitCount, c.depth);
    EXPECT_EQ(header->sizeImage, rowBytes * 3);
    EXPECT_EQ(GlobalBlockSize(dib), 40 + GetDibPaletteSize(header) + rowBytes * 3);
    // A 24-bit DIB carries no colour table, while the lower depths carry a full 2^depth table.
    EXPECT_EQ(GetDibColorCount(header), c.depth == 24 ? 0u : 1u << c.depth);
    UnlockGlobalBlock(dib);
    FreeDib(dib);
  }
  EXPECT_EQ(CreateDibFromBitmap(nullptr, bitmap, 24, kDibRgb, nullptr), 0u);
  EXPECT_EQ(CreateDibFromBitmap(dc, nullptr, 24, kDibRgb, nullptr), 0u);
}

TEST_F(DibConversionTest, BitmapsComeBackFromTheirDibs) {
  // The one-colour palette goes into both conversions, yet red, blue and white must come back
  // exactly at 4 and at 24 bits.
  GdiHandle palette = CreatePaletteObject({MakeRgb(0, 0, 0)});
  for (int bits : {4, 24}) {
    SCOPED_TRACE(bits);
    const GlobalHandle dib = CreateDibFromBitmap(dc, bitmap, bits, kDibRgb, palette);
    GdiHandle copy = CreateBitmapFromDib(dib, palette);
    ASSERT_NE(copy, nullptr);
    DeviceContext view = CreateMemoryDC();
    SelectGdiObject(view, copy);
    EXPECT_EQ(PixelAt(view, 0, 0), MakeRgb(255, 0, 0));
    EXPECT_EQ(PixelAt(view, 4, 2), MakeRgb(0, 0, 255));
    EXPECT_EQ(PixelAt(view, 2, 1), MakeRgb(255, 255, 255));
    DeleteMemoryDC(view);
    DeleteGdiObject(copy);
    FreeDib(dib);
  }
  EXPECT_EQ(CreateBitmapFromDib(0, nullptr), nullptr);
  EXPECT_TRUE(DeleteGdiObject(palette));  // given back by both conversions
}

TEST_F(DibConversionTest, AFailedAllocationLeavesNoBlock) {
  SetGlobalMemoryLimit(60);  // room for the 24-bit header, not for its rows
  EXPECT_EQ(CreateDibFromBitmap(dc, bitmap, 24, kDibRgb, nullptr), 0u);
  // At 8 bits the 1024-byte colour table alone is already past the 60-byte limit.
  EXPECT_EQ(CreateDibFromBitmap(dc, bitmap, 8, kDibRgb, nullptr), 0u);
  // Restored before the fixture destructor runs, so nothing later is held to the limit.
  SetGlobalMemoryLimit(SIZE_MAX);
}

GlobalHandle ReadBytes(const std::string& bytes) {
  // fmemopen reads the string in place, and the unique_ptr closes the stream once ReadDibFile has
  // returned.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb"), &std::fclose);
  return ReadDibFile(file.get());
}

TEST(DibFileTest, ReadsWhatTheHeaderDescribes) {
  struct Case {
    const char* name;
    BmpSpec spec;
    std::uint32_t entries, imageSize;
  };
  // Each case gives the expected colour-table entries and image size; a fifth-version header and
  // top-down rows must read like the default, and a stated image size larger than the rows is
  // kept.
  const Case cases[] = {
      {"24 bits", {}, 0, 16},
      {"8 bits, colours used 0", {.width = 3, .bits = 8, .paletteEntries = 256}, 256, 8},
      {"4 bits, 3 colours",
       {.width = 9, .height = 1, .bits = 4, .colorsUsed = 3, .paletteEntries = 3},
       3,
       8},
      {"1 bit after a gap",
       {.width = 1, .height = 3, .bits = 1, .paletteEntries = 2, .gap = 6},
       2,
       12},
      {"top-down rows", {.height = -2}, 0, 16},
      {"a fifth-version header", {.headerSize = 124}, 0, 16},
      {"an image size larger than the rows",
       {.imageSize = 20, .pixels = std::string(20, 'x')},
       0,
       20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GlobalHandle dib = ReadBytes(MakeBmpBytes(c.spec));
    ASSERT_NE(dib, 0u);
    const auto* header = static_cast<const BitmapInfoHeader*>(LockGlobalBlock(dib));
    // Whatever header version the file has, the block holds a 40-byte info header.
    EXPECT_EQ(header->size, 40u);
    EXPECT_EQ(GetDibColorCount(header), c.entries);
    EXPECT_EQ(header->sizeImage, c.imageSize);
    EXPECT_EQ(GlobalBlockSize(dib), 40 + c.entries * 4 + c.imageSize);
    if (c.entries > 0) {
      // The expected byte is 3 * entries truncated to a byte, for example 256 entries give 768,
      // stored as 0.
      EXPECT_EQ(FindDibBits(header)[-4], static_cast<std::uint8_t>(3 * c.entries));
    }
    UnlockGlobalBlock(dib);
    FreeDib(dib);
  }
}

TEST(DibFileTest, RefusesUnsoundFiles) {
  struct Case {
    const char* name;
    BmpSpec spec;
  };
  // Each case changes one field of an otherwise readable file; the huge image has a width times
  // height that no size type can hold.
  const Case cases[] = {
      {"not BM", {.magic = "MB"}},
      {"a core header", {.headerSize = 12}},
      {"a header longer than any version", {.headerSize = 200}},
      {"16 bits", {.bits = 16}},
      {"32 bits", {.bits = 32}},
      {"width 0", {.width = 0}},
      {"negative width", {.width = -4}},
      {"more colours than the depth has", {.bits = 4, .colorsUsed = 17, .paletteEntries = 17}},
      {"more than 256 colours at 24 bits", {.colorsUsed = 257, .paletteEntries = 257}},
      {"short pixel data", {.cut = 1}},
      {"short colour table", {.bits = 8, .paletteEntries = 10, .pixels = "", .cut = 0}},
      {"an image size smaller than the rows", {.imageSize = 8}},
      {"pixels said to lie past the end", {.bitsOffset = 4000}},
      {"a huge image", {.width = 0x7FFFFFFF, .height = 0x7FFFFFFF, .pixels = "x"}},
      {"only the file header", {.headerSize = 40, .cut = 56}},
  };
  // Refused files must not leave a global block behind.
  const std::size_t blocksBefore = LiveGlobalBlocks();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadBytes(MakeBmpBytes(c.spec)), 0u);
  }
  EXPECT_EQ(LiveGlobalBlocks(), blocksBefore);
  EXPECT_EQ(ReadDibFile(nullptr), 0u);
  EXPECT_EQ(LoadDibFile("/nonexistent/setup.bmp"), 0u);
}

}  // namespace
