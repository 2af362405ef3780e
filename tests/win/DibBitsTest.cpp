/*
 * Tests conversion between device bitmaps and packed device-independent rows. ConvertRow builds a
 * bitmap one row high, calls ReadDibBits once with no buffer so it fills in the header's sizes and
 * the colour table, then calls it again to read the row. The tests check which fixed-palette entry
 * each depth picks, how rows are packed and padded, that bottom-up rows survive a round trip
 * through CreateDeviceBitmap, which formats both calls refuse, and what palette indices past
 * colours-used paint.
 */
#include "platform/win/DibBits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/win/ScreenDC.h"

namespace {

// Only header's address is handed to ReadDibBits, yet the colour table is read from table, so the
// table must follow the header directly.
struct Dib {
  BitmapInfoHeader header{};
  RgbQuad table[256]{};
};

// Converts a one-row bitmap of the given colours at a depth; answers the packed row.
std::vector<std::uint8_t> ConvertRow(const std::vector<ColorRef>& colors, int bits, Dib& dib) {
  DeviceContext screen = GetScreenDC();
  GdiHandle bitmap = CreateBitmapFromPixels(static_cast<int>(colors.size()), 1, colors);
  dib.header = {
      sizeof(BitmapInfoHeader), 0, 0, 1, static_cast<std::uint16_t>(bits), kDibRgb, 0, 0, 0, 0, 0};
  EXPECT_EQ(ReadDibBits(screen, bitmap, 0, 1, nullptr, &dib.header, kDibRgbColors), 1);
  // The 0xEE fill shows any byte the second call leaves unwritten, since padding is expected to
  // come back as 0.
  std::vector<std::uint8_t> row(dib.header.sizeImage, 0xEE);
  EXPECT_EQ(ReadDibBits(screen, bitmap, 0, 1, row.data(), &dib.header, kDibRgbColors), 1);
  DeleteGdiObject(bitmap);
  ReleaseScreenDC(screen);
  return row;
}

TEST(DibBitsTest, EachDepthTakesTheNearestColourOfItsFixedPalette) {
  struct Case {
    int bits;
    ColorRef color;
    int index;
    ColorRef entry;
  };
  // The colour is matched to the nearest palette entry; for example, (130, 0, 0) at 4 bits lands
  // on (128, 0, 0), index 1, which is nearer than (255, 0, 0) at index 9.
  const Case cases[] = {
      {1, MakeRgb(0, 0, 0), 0, MakeRgb(0, 0, 0)},
      {1, MakeRgb(200, 200, 200), 1, MakeRgb(255, 255, 255)},
      {1, MakeRgb(60, 60, 60), 0, MakeRgb(0, 0, 0)},
      {4, MakeRgb(255, 0, 0), 9, MakeRgb(255, 0, 0)},
      {4, MakeRgb(130, 0, 0), 1, MakeRgb(128, 0, 0)},
      {4, MakeRgb(0, 0, 250), 12, MakeRgb(0, 0, 255)},
      {4, MakeRgb(190, 190, 190), 7, MakeRgb(192, 192, 192)},
      {8, MakeRgb(255, 0, 0), 180, MakeRgb(255, 0, 0)},
      {8, MakeRgb(0, 102, 204), 16, MakeRgb(0, 102, 204)},
      {8, MakeRgb(20, 20, 20), 219, MakeRgb(19, 19, 19)},  // a grey nearer than the cube's black
      {8, MakeRgb(255, 255, 255), 215, MakeRgb(255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, colour " << std::hex << c.color);
    Dib dib;
    const std::vector<std::uint8_t> row = ConvertRow({c.color}, c.bits, dib);
    // A single pixel is padded to a four-byte row at every depth tested.
    ASSERT_EQ(row.size(), 4u);
    // The index sits in the first byte's top bits; at 4 bits, index 9 is stored as 0x90, and 0x90
    // >> 4 gives 9.
    EXPECT_EQ(row[0] >> (8 - c.bits), c.index);
    const RgbQuad& entry = dib.table[c.index];
    EXPECT_EQ(MakeRgb(entry.red, entry.green, entry.blue), c.entry);
  }
}

TEST(DibBitsTest, RowsArePackedHighBitsFirstAndPaddedToFourBytes) {
  const ColorRef black = 0, white = MakeRgb(255, 255, 255), blue = MakeRgb(0, 0, 255);
  struct Case {
    int bits;
    std::vector<ColorRef> colors;
    std::vector<std::uint8_t> row;
  };
  // At 1 bit, white, black, white gives bits 101, so 0xA0; at 4 bits, white (15) and blue (12)
  // give 0xFC; 24-bit pixels are stored blue, green, red, so blue reads 255, 0, 0, and six bytes
  // are padded to eight.
  const Case cases[] = {
      {1, {white, black, white}, {0xA0, 0, 0, 0}},
      {4, {white, blue, black}, {0xFC, 0x00, 0, 0}},
      {8, {white, black, white, black, white}, {215, 0, 215, 0, 215, 0, 0, 0}},
      {24, {blue, white}, {255, 0, 0, 255, 255, 255, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    Dib dib;
    EXPECT_EQ(ConvertRow(c.colors, c.bits, dib), c.row);
    EXPECT_EQ(dib.header.sizeImage, c.row.size());
    EXPECT_EQ(dib.header.width, static_cast<int>(c.colors.size()));
  }
}

TEST(DibBitsTest, ConversionsRoundTripBottomUpRows) {
  const std::vector<ColorRef> pixels = {MakeRgb(255, 0, 0), MakeRgb(0, 255, 0),
                                        MakeRgb(0, 0, 255), MakeRgb(51, 102, 153),
                                        MakeRgb(0, 0, 0),   MakeRgb(255, 255, 255)};
  DeviceContext screen = GetScreenDC();
  GdiHandle bitmap = CreateBitmapFromPixels(3, 2, pixels);
  for (int bits : {8, 24}) {
    SCOPED_TRACE(bits);
    Dib dib;
    dib.header = {sizeof(BitmapInfoHeader),
                  0,
                  0,
                  1,
                  static_cast<std::uint16_t>(bits),
                  kDibRgb,
                  0,
                  0,
                  0,
                  0,
                  0};
    // Asking for no lines with no buffer only fills in the header, giving sizeImage for the buffer
    // below.
    ReadDibBits(screen, bitmap, 0, 0, nullptr, &dib.header, kDibRgbColors);
    std::vector<std::uint8_t> rows(dib.header.sizeImage);
    // Five lines are asked for but the bitmap has two, so two are converted.
    EXPECT_EQ(ReadDibBits(screen, bitmap, 0, 5, rows.data(), &dib.header, kDibRgbColors), 2);
    if (bits == 24) {
      // The bottom row's first pixel is (51, 102, 153), whose red is byte 2; the top row's would
      // be 255.
      EXPECT_EQ(rows[2], 51);  // the first row written is the bitmap's bottom row
    }
    GdiHandle copy = CreateDeviceBitmap(screen, &dib.header, rows.data(), kDibRgbColors);
    DeviceContext dc = CreateMemoryDC();
    SelectGdiObject(dc, copy);
    // Every colour is a multiple of 51, so each is exactly in the 8-bit palette and both depths
    // must round-trip unchanged.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(PixelAt(dc, i % 3, i / 3), pixels[i]) << i;
    DeleteMemoryDC(dc);
    DeleteGdiObject(copy);
  }
  DeleteGdiObject(bitmap);
  ReleaseScreenDC(screen);
}

TEST(DibBitsTest, RefusesWhatItCannotConvert) {
  DeviceContext screen = GetScreenDC();
  GdiHandle bitmap = CreateCompatibleBitmap(screen, 2, 2);
  // 16 and 32 bits, RLE8 compression and a depth of 0 are each refused by both the read and the
  // create.
  const std::pair<int, std::uint32_t> refused[] = {
      {16, kDibRgb}, {32, kDibRgb}, {8, kDibRle8}, {0, kDibRgb}};
  for (auto [bits, compression] : refused) {
    Dib dib;
    dib.header = {sizeof(BitmapInfoHeader),
                  2,
                  2,
                  1,
                  static_cast<std::uint16_t>(bits),
                  compression,
                  0,
                  0,
                  0,
                  0,
                  0};
    EXPECT_EQ(ReadDibBits(screen, bitmap, 0, 0, nullptr, &dib.header, kDibRgbColors), 0) << bits;
    EXPECT_EQ(CreateDeviceBitmap(screen, &dib.header, dib.table, kDibRgbColors), nullptr) << bits;
  }
  DeleteGdiObject(bitmap);
  ReleaseScreenDC(screen);
}

TEST(DibBitsTest, PaletteIndicesBeyondTheTablePaintBlack) {
  Dib dib;
  // The header's colours-used field is 2, so only table entries 0 and 1 count.
  dib.header = {sizeof(BitmapInfoHeader), 2, 1, 1, 8, kDibRgb, 0, 0, 0, 2, 0};
  dib.table[0] = {0, 0, 255, 0};
  dib.table[1] = {0, 255, 0, 0};
  dib.table[7] = {255, 255, 255, 0};  // past colours-used
  const std::uint8_t row[4] = {1, 7, 0, 0};
  DeviceContext screen = GetScreenDC();
  GdiHandle bitmap = CreateDeviceBitmap(screen, &dib.header, row, kDibRgbColors);
  DeviceContext dc = CreateMemoryDC();
  SelectGdiObject(dc, bitmap);
  EXPECT_EQ(PixelAt(dc, 0, 0), MakeRgb(0, 255, 0));
  // Index 7 lies past colours-used, so the pixel paints black even though table[7] holds white.
  EXPECT_EQ(PixelAt(dc, 1, 0), 0u);
  DeleteMemoryDC(dc);
  DeleteGdiObject(bitmap);
  ReleaseScreenDC(screen);
}

}  // namespace
