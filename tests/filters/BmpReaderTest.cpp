/*
 * Reads .bmp bytes built by MakeBmpBytes through CBmpReader and checks the pixels, size and status
 * it reports. Read opens the bytes as an in-memory FILE for ReadBmp, and ReadBmpFile covers a path
 * that can't be opened. Good files must give rows top-down as red-green-blue; bad ones must give
 * the named status, no pixels, and a width and height of 0.
 */
#include "filters/BmpReader.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/filters/BmpBytes.h"
#include "tests/support/ScratchFolder.h"

namespace {

struct ReadResult {
  std::vector<std::uint8_t> pixels;
  std::string status;
  // They start at -1 so the tests see the reader set them, to the header's size or to 0 on
  // failure.
  int width = -1, height = -1;
};

ReadResult Read(const std::string& bytes) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb"), &std::fclose);
  CBmpReader reader;
  ReadResult result;
  result.pixels = reader.ReadBmp(file.get(), &result.width, &result.height);
  result.status = reader.Status();
  return result;
}

TEST(BmpReaderTest, ReadsRowsTopDownAsRedGreenBlue) {
  struct Case {
    const char* name;
    BmpSpec spec;
    std::vector<std::uint8_t> rgb;
  };
  // MakeBmpBytes writes palette entry i as 0x010203 times i + 1, stored blue first, so index 0
  // reads as 1, 2, 3 and index 1 as 2, 4, 6; the gap case shows pixels are taken from the header's
  // offset.
  const Case cases[] = {
      // Width 1 at 24 bits: each row has one byte of padding.
      {"24 bits with row padding",
       {.width = 1, .pixels = {1, 2, 3, 0, 4, 5, 6, 0}},
       {6, 5, 4, 3, 2, 1}},
      {"8 bits",
       {.width = 2,
        .height = 1,
        .bits = 8,
        .colorsUsed = 2,
        .paletteEntries = 2,
        .pixels = {1, 0, 0, 0}},
       {2, 4, 6, 1, 2, 3}},
      {"1 bit after a gap",
       {.width = 3,
        .height = 1,
        .bits = 1,
        .paletteEntries = 2,
        .gap = 5,
        .pixels = {0x40, 0, 0, 0}},
       {1, 2, 3, 2, 4, 6, 1, 2, 3}},
      {"colours used above 2^bits",
       {.width = 1,
        .height = 1,
        .bits = 1,
        .colorsUsed = 300,
        .paletteEntries = 2,
        .pixels = std::string("\x80\0\0\0", 4)},
       {2, 4, 6}},
      {"height 0", {.height = 0}, {}},
      {"width 0 under the largest height", {.width = 0, .height = 0x7FFFFFFF}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadResult result = Read(MakeBmpBytes(c.spec));
    EXPECT_EQ(result.status, "OK");
    EXPECT_EQ(result.pixels, c.rgb);
    // The header's width and height come back even when there are no pixels.
    EXPECT_EQ(result.width, c.spec.width);
    EXPECT_EQ(result.height, c.spec.height);
  }
}

TEST(BmpReaderTest, BadFilesAreRefusedWithAStatus) {
  struct Case {
    const char* name;
    BmpSpec spec;
    const char* status;
  };
  // The default file is 54 header bytes plus two 8-byte rows, 70 in all, so a cut of 50 leaves 20
  // bytes, fewer than a header holds. Sixteen 4-bit palette entries end at 118, past an offset of
  // 60. 0x10000 squared at 3 bytes a pixel passes 2^31, while 0x4000 squared, about 805 million
  // bytes, stays below and fails only when its rows are missing.
  const Case cases[] = {
      {"not BM", {.magic = "BA"}, "Not a valid BMP File"},
      {"a short header", {.cut = 70 - 20}, "Read Error!"},
      {"compressed",
       {.bits = 8, .compression = 1, .paletteEntries = 256},
       "This is a compressed file."},
      {"a short palette", {.bits = 8, .paletteEntries = 3, .pixels = ""}, "Read Error!"},
      {"a palette running past the pixels",
       {.bits = 4, .paletteEntries = 16, .bitsOffset = 60},
       "Corrupt palette"},
      {"truncated 24-bit pixels without padding", {.width = 4, .cut = 1}, "Read Error"},
      {"truncated padding", {.width = 1, .cut = 1}, "Read Error"},
      {"truncated 8-bit pixels", {.bits = 8, .paletteEntries = 256, .cut = 5}, "Read Error"},
      {"a palette index past the palette",
       {.width = 1,
        .height = 1,
        .bits = 8,
        .colorsUsed = 2,
        .paletteEntries = 2,
        .pixels = {5, 0, 0, 0}},
       "Palette index out of range"},
      {"a negative height", {.height = -2}, "Top-down BMP not supported"},
      {"16 bits", {.bits = 16}, "Unsupported bit depth"},
      {"32 bits", {.bits = 32}, "Unsupported bit depth"},
      {"a pixel buffer past 2^31",
       {.width = 0x10000, .height = 0x10000, .pixels = "x"},
       "Image too large"},
      {"rows past the end of the file",
       {.width = 0x4000, .height = 0x4000, .pixels = "x"},
       "Read Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadResult result = Read(MakeBmpBytes(c.spec));
    EXPECT_EQ(result.status, c.status);
    EXPECT_TRUE(result.pixels.empty());
    // Every refusal resets both sizes to 0 from Read's -1.
    EXPECT_EQ(result.width, 0);
    EXPECT_EQ(result.height, 0);
  }
  CBmpReader reader;
  int width = 0, height = 0;
  EXPECT_TRUE(reader.ReadBmpFile("/nonexistent/zone.bmp", &width, &height).empty());
  // The status puts the path on a second line.
  EXPECT_EQ(reader.Status(), "Can't open file for reading :\n/nonexistent/zone.bmp");
}

}  // namespace
