/*
 * Drives WriteZoneAsBitmap with image items built from an ImageSpec and checks the .bmp bytes it
 * writes. Written copies a spec onto a page image and returns the stream's bytes, and Le and Bytes
 * read and build little-endian fields so header values can be compared. The tests cover one exact
 * 58-byte file, header fields and rows for each colour kind and depth, specs that must give no
 * bytes at all, and files that CBmpReader reads back as top-down RGB with the spec's size.
 */
#include "filters/BitmapWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "filters/BmpReader.h"
#include "tests/support/ScratchFolder.h"

namespace {

// An image item of the given kind and depth whose rows are padded to the alignment.
struct ImageSpec {
  int width = 1, height = 1, bits = 8, kind = COLOR_RGB, alignment = 32;
  std::vector<std::uint8_t> data = {};
  std::vector<std::uint32_t> palette = {};
};

std::string Written(const ImageSpec& spec) {
  CContentImage item(1.0f, 1.0f);
  CPageImage& image = item.Image;
  image.Width = spec.width, image.Height = spec.height, image.BitsPerComponent = spec.bits;
  image.ColorKind = spec.kind, image.RowAlignment = spec.alignment;
  // PaletteCount follows the palette vector, so a spec with no palette sets a count of 0.
  image.PaletteCount = static_cast<int>(spec.palette.size());
  image.SetData(spec.data.data(), static_cast<int>(spec.data.size()));
  image.SetPalette(spec.palette.data(), static_cast<int>(spec.palette.size()));
  COutputStream stream;
  WriteZoneAsBitmap(&item, &stream);
  return std::string(stream.GetBytes());
}

// Assembles width bytes starting at at as a little-endian number, taking the highest byte first;
// the bytes 58, 0, 0, 0 at offset 2 give 58.
std::uint32_t Le(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i)
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  // Each int keeps only its low byte, so values from 128 to 255 go in as single bytes.
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// A default spec is one 24-bit RGB pixel in a 32-bit-aligned row: three colour bytes and one pad.
// That makes a 14-byte file header, a 40-byte information header and those 4 bytes, 14 + 40 + 4 =
// 58, with the pixels at offset 54 and an image size of 4.
TEST(BitmapWriterTest, OnePixelAtTwentyFourBitsIsFiftyEightBytes) {
  const std::string bmp = Written({.data = {0x10, 0x20, 0x30, 0x00}});
  const std::string expected =
      Bytes({'B', 'M', 58, 0, 0, 0, 0, 0, 0,    0,    54,   0,   0, 0,         // file header
             40,  0,   0,  0, 1, 0, 0, 0, 1,    0,    0,    0,   1, 0, 24, 0,  // size .. bits
             0,   0,   0,  0, 4, 0, 0, 0, 0,    0,    0,    0,   0, 0, 0,  0,  // .. resolution
             0,   0,   0,  0, 0, 0, 0, 0, 0x10, 0x20, 0x30, 0x00});
  EXPECT_EQ(bmp, expected);
}

TEST(BitmapWriterTest, HeadersAndRowsByColourKind) {
  std::vector<std::uint32_t> palette256(256);
  for (int i = 0; i < 256; ++i) palette256[i] = static_cast<std::uint32_t>(i * 0x010101);
  struct Case {
    const char* name;
    ImageSpec spec;
    int bits;
    std::uint32_t offset, colorsUsed;
    std::string table;  // empty: not checked
    std::string pixels;
  };
  // clang-format off
  const Case cases[] = {
      {"8-bit indexed, 256 colours",
       {.width = 2, .kind = COLOR_PALETTE, .data = {7, 9, 0, 0}, .palette = palette256},
       8, 1078, 256, "", Bytes({7, 9, 0, 0})},
      {"24 bits re-padded from byte-aligned rows",
       {.width = 3, .height = 2, .alignment = 8, .data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
       24, 54, 0, "", Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0})},
      {"CMYK to blue-green-red",
       {.width = 2, .kind = COLOR_CMYK, .data = {0, 0, 0, 0, 100, 10, 20, 30}},
       24, 54, 0, "", Bytes({255, 255, 255, 145, 135, 125, 0, 0})},
      {"1-bit grey",
       {.width = 9, .bits = 1, .kind = COLOR_GRAY, .data = {0xAA, 0x80, 0, 0}},
       1, 62, 2, Bytes({0, 0, 0, 0, 255, 255, 255, 0}), Bytes({0xAA, 0x80, 0, 0})},
      {"4-bit grey",
       {.width = 1, .bits = 4, .kind = COLOR_GRAY, .data = {0xF0, 0, 0, 0}},
       4, 118, 16, "", Bytes({0xF0, 0, 0, 0})},
      {"indexed with a CMYK palette",
       {.width = 1, .kind = 4, .data = {1, 0, 0, 0}, .palette = {0x00000000, 0x0000FF00}},
       8, 62, 2, Bytes({255, 255, 255, 0, 0, 255, 255, 0}), Bytes({1, 0, 0, 0})},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bmp = Written(c.spec);
    // The checks below read fields up to offset 50, so a short or empty file must stop the case
    // here.
    ASSERT_GE(bmp.size(), 54u);
    // Offsets checked: 2 file size, 10 pixel offset, 28 bits per pixel, 34 image size, 46 colours
    // used.
    EXPECT_EQ(Le(bmp, 2, 4), bmp.size());
    // The pixel offset is 54 plus 4 bytes per colour table entry: 256 entries give 1078, 16 give
    // 118 and 2 give 62.
    EXPECT_EQ(Le(bmp, 10, 4), c.offset);
    EXPECT_EQ(Le(bmp, 28, 2), static_cast<std::uint32_t>(c.bits));
    // The image size counts the rewritten rows: 3-wide 24-bit rows of 9 bytes are padded to 12, 24
    // bytes for two rows, and two 4-byte CMYK pixels become 6 blue-green-red bytes padded to 8.
    EXPECT_EQ(Le(bmp, 34, 4), c.pixels.size());
    EXPECT_EQ(Le(bmp, 46, 4), c.colorsUsed);
    if (!c.table.empty()) {
      EXPECT_EQ(bmp.substr(54, c.table.size()), c.table);
    }
    // Everything from the offset on must be exactly the rows, so no byte may follow them.
    EXPECT_EQ(bmp.substr(c.offset), c.pixels);
  }
  const std::string grey =
      Written({.width = 1, .bits = 4, .kind = COLOR_GRAY, .data = {0, 0, 0, 0}});
  // The 16-entry table sits 4 bytes an entry from offset 54, and entry i's first byte steps by 17
  // from 0 to 255.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(static_cast<std::uint8_t>(grey[54 + 4 * i]), 17 * i);
}

TEST(BitmapWriterTest, WritesNothingItCannotWriteWhole) {
  // Each spec must be refused: a depth its kind doesn't take, data shorter than its rows (width 2
  // at 24 bits needs 8 bytes, given 3), a zero width or height, or an unknown kind.
  const ImageSpec cases[] = {
      {.bits = 2, .kind = COLOR_GRAY, .data = {0, 0, 0, 0}},
      {.bits = 24, .kind = COLOR_GRAY, .data = std::vector<std::uint8_t>(4)},
      {.bits = 4, .kind = COLOR_RGB, .data = {0, 0, 0, 0}},
      {.width = 2, .data = {1, 2, 3}},  // shorter than its rows
      {.width = 0, .data = {1, 2, 3, 4}},
      {.height = 0, .data = {1, 2, 3, 4}},
      {.kind = 9, .data = {1, 2, 3, 4}},
  };
  for (const ImageSpec& spec : cases) EXPECT_EQ(Written(spec), "") << spec.bits << " " << spec.kind;
  COutputStream stream;
  // A null item also leaves the stream empty.
  WriteZoneAsBitmap(nullptr, &stream);
  EXPECT_EQ(stream.GetSize(), 0u);
}

TEST(BitmapWriterTest, FilesFromTheWriterReadBackAsTopDownRgb) {
  ScratchFolder folder;
  struct Case {
    const char* name;
    ImageSpec spec;
    std::vector<std::uint8_t> rgb;
  };
  // The reader returns rows top-down, so the spec's first row comes back last, each pixel turned
  // from blue-green-red to red-green-blue: 1, 2, 3 becomes 3, 2, 1. The 4-bit nibbles 1, 0, 2 pick
  // palette entries read as 0x00RRGGBB.
  const Case cases[] = {
      {"24 bits, bottom-up blue-green-red",
       {.width = 2, .height = 2, .data = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}},
       {9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}},
      {"4-bit indexed",
       {.width = 3,
        .bits = 4,
        .kind = COLOR_PALETTE,
        .data = {0x10, 0x20, 0, 0},
        .palette = {0x00112233, 0x00445566, 0x00778899}},
       {0x44, 0x55, 0x66, 0x11, 0x22, 0x33, 0x77, 0x88, 0x99}},
      {"1-bit grey",
       {.width = 2, .bits = 1, .kind = COLOR_GRAY, .data = {0x40, 0, 0, 0}},
       {0, 0, 0, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case overwrites the same scratch file before reading it.
    folder.Write("zone.bmp", Written(c.spec));
    CBmpReader reader;
    int width = 0, height = 0;
    EXPECT_EQ(reader.ReadBmpFile(folder.File("zone.bmp"), &width, &height), c.rgb);
    EXPECT_EQ(reader.Status(), "OK");
    EXPECT_EQ(width, c.spec.width);
    EXPECT_EQ(height, c.spec.height);
  }
}

}  // namespace
