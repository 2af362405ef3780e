/*
 * Checks how images are turned into device-independent bitmaps and written as RTF pictures.
 * `Image` builds an image item of a given size in inches and pixels and fills its data with
 * counting bytes, so each byte's source position can be read from its value. `PackImageAsDib` is
 * tested directly for bit depth, row stride, palette and pixel bytes. `Picture` writes a whole
 * picture item, and its output is checked for the `\pict` control words, the hex data, and the
 * empty result for images the writer rejects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "filters/ImageDib.h"
#include "tests/filters/RtfFixtures.h"
#include "tests/support/RtfStructure.h"

namespace {

std::unique_ptr<CContentImage> Image(float inchesWide, float inchesHigh, int width, int height,
                                     int bits, int kind, int rowAlignment = 32) {
  // The item's size in inches becomes the picture's goal size. `Width` and `Height` are its pixel
  // counts.
  auto item = std::make_unique<CContentImage>(inchesWide, inchesHigh);
  CPageImage& image = item->Image;
  image.Width = width;
  image.Height = height;
  image.BitsPerComponent = bits;
  image.ColorKind = kind;
  image.RowAlignment = rowAlignment;
  // `GetDataSize` uses the fields set above, so they must be set first. The bytes are 1, 2, 3, …
  // and wrap to 0 at the 256th byte.
  std::vector<unsigned char> data(image.GetDataSize());
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i + 1);
  image.SetData(data.data(), static_cast<int>(data.size()));
  return item;
}

std::string Hex(std::initializer_list<unsigned> bytes) {
  std::string hex;
  for (unsigned byte : bytes) {
    char digits[3];
    // Each value becomes two lowercase hex digits, as in the picture's hex data.
    std::snprintf(digits, sizeof digits, "%02x", byte);
    hex += digits;
  }
  return hex;
}

std::string Picture(CContentImage& item) { return WriteRtfItem(item, AllFormatBits()); }

}  // namespace

TEST(RTFPicture, IndexedImageScaledAgainst96Dpi) {
  // 1 by 0.5 inches becomes 1440 by 720 twips (1440 per inch). A row of 100 one-byte pixels is
  // already a multiple of 4, so the row width in bytes stays 100.
  auto item = Image(1.0f, 0.5f, 100, 50, 8, COLOR_PALETTE);
  const std::uint32_t palette[] = {0x00000000, 0x00FF8040};
  // Each palette entry is written low byte first: 0x00FF8040 comes out as 40 80 FF 00.
  item->Image.SetPalette(palette, 2);
  // The palette count is set apart from `SetPalette`.
  item->Image.PaletteCount = 2;
  const std::string rtf = Picture(*item);
  const std::string start =
      "{\\*\\shppict "
      "{\\pict\\dibitmap0\\wbmbitspixel8\\wbmplanes1\\wbmwidthbytes100\\picw100\\pich50"
      "\\picwgoal1440\\pichgoal720\\picscalex96\\picscaley96 ";
  const std::string header =
      Hex({40,   0,    0, 0, 100, 0, 0, 0, 50, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0,
           0x88, 0x13, 0, 0, 0,   0, 0, 0, 0,  0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0});
  const std::string colors = Hex({0, 0, 0, 0, 0x40, 0x80, 0xFF, 0});
  // Hex doubles every byte: a 40-byte header, 2 palette entries of 4 bytes, and 100 × 50 one-byte
  // pixels, then the closing groups and a paragraph.
  ASSERT_EQ(rtf.size(), start.size() + 2 * (40 + 8 + 5000) + std::string("}}{\\par}").size());
  EXPECT_EQ(rtf.substr(0, start.size()), start);
  EXPECT_EQ(rtf.substr(start.size(), header.size() + colors.size()), header + colors);
  // The pixel data starts with the source's first bytes 1, 2, 3.
  EXPECT_EQ(rtf.substr(start.size() + header.size() + colors.size(), 6),
            "010203");  // rows unchanged
  EXPECT_EQ(rtf.substr(rtf.size() - 8), "}}{\\par}");
  auto paragraph = Paragraph(u"after");
  // With a paragraph after the picture, the whole document must still pass the structure check.
  EXPECT_EQ(CheckRtfStructure(WriteRtfDocument({item.get(), paragraph.get()}, AllFormatBits())),
            "");
}

TEST(RTFPicture, RowsPaddedOrCut) {
  // RGB, 8 bits, 3 pixels of 24 bits: 9 bytes in a source row of 12 (32-bit alignment); the row
  // stays 12.
  auto rgb = Image(1, 1, 3, 2, 8, COLOR_RGB);
  // Grey, 8 bits, 3 pixels: source rows of 8 bytes (64-bit alignment) are cut to rows of 4.
  auto grey = Image(1, 1, 3, 2, 8, COLOR_GRAY, 64);
  // Grey, 1 bit, 9 pixels: source rows of 2 bytes padded to 4.
  auto bits = Image(1, 1, 9, 2, 1, COLOR_GRAY, 8);
  // CMYK, the black component first: two samples of one row become blue-green-red.
  auto cmyk = Image(1, 1, 2, 1, 8, COLOR_CMYK);
  // Explicit samples replace the counting data, one 4-byte sample per pixel.
  const unsigned char samples[] = {0, 255, 0, 0, 0, 0, 0, 0};
  cmyk->Image.SetData(samples, sizeof samples);
  struct Case {
    const char* name;
    CPageImage& image;
    int bitsPerPixel;
    std::uint32_t stride;
    std::vector<unsigned char> pixels;
  };
  // RGB: three 3-byte pixels fill 9 of 12 bytes, and the source's padding bytes 10 to 12 are
  // copied as they are. Grey cut: bytes 5 to 8 of each 8-byte source row are dropped. 1-bit grey:
  // each 2-byte row gets two zero bytes. CMYK: two 3-byte pixels plus two zero bytes make the
  // stride 8.
  const Case cases[] = {
      {"rgb", rgb->Image, 24, 12, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                   13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
      {"grey cut", grey->Image, 8, 4, {1, 2, 3, 4, 9, 10, 11, 12}},
      {"grey padded", bits->Image, 1, 4, {1, 2, 0, 0, 3, 4, 0, 0}},
      {"CMYK to blue-green-red", cmyk->Image, 24, 8, {0, 255, 255, 255, 255, 255, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<ImageDib> dib = PackImageAsDib(c.image);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->bitsPerPixel, c.bitsPerPixel);
    EXPECT_EQ(dib->stride, c.stride);
    // The pixels sit at the end of the bitmap, after the header and palette, so the last
    // `pixelBytes` bytes are compared.
    EXPECT_EQ(std::vector<unsigned char>(dib->bytes.end() - static_cast<long>(dib->pixelBytes),
                                         dib->bytes.end()),
              c.pixels);
  }
}

TEST(RTFPicture, GreyLevels) {
  // A grey image gets a palette of 2^bits grey levels spread over 0 to 255.
  for (int bits : {1, 4, 8}) {
    auto item = Image(1, 1, 1, 1, bits, COLOR_GRAY, 8);
    const std::optional<ImageDib> dib = PackImageAsDib(item->Image);
    ASSERT_TRUE(dib);
    const int n = 1 << bits;
    ASSERT_EQ(dib->paletteBytes, 4u * n);
    for (int i = 0; i < n; ++i) {
      const unsigned char* entry = dib->bytes.data() + kDibHeaderSize + 4 * i;
      // Level i is 255*i/(n-1). For 4 bits n is 16, so entry 5 is 255*5/15 = 85. The first entry
      // is 0 and the last is 255.
      const unsigned char level = static_cast<unsigned char>(255 * i / (n - 1));
      EXPECT_EQ(std::vector<unsigned char>(entry, entry + 4),
                std::vector<unsigned char>({level, level, level, 0}))
          << bits << " bits, entry " << i;
    }
  }
}

TEST(RTFPicture, ImagesThatWriteNothing) {
  struct Case {
    const char* name;
    std::unique_ptr<CContentImage> item;
  };
  // Each case is an image the writer turns down: an unsupported depth, zero size, a depth wrong
  // for the colour kind, an unknown kind, or a size too large.
  Case cases[] = {
      {"2 bits per component", Image(1, 1, 4, 4, 2, COLOR_GRAY)},
      {"16 bits per component", Image(1, 1, 4, 4, 16, COLOR_RGB)},
      {"zero width", Image(1, 1, 0, 4, 8, COLOR_GRAY)},
      {"zero height", Image(1, 1, 4, 0, 8, COLOR_GRAY)},
      {"grey with 24 bits", Image(1, 1, 4, 4, 24, COLOR_GRAY)},
      {"RGB with 24 bits per component", Image(1, 1, 4, 4, 24, COLOR_RGB)},
      {"RGB with 4 bits per component", Image(1, 1, 4, 4, 4, COLOR_RGB)},
      {"unknown colour kind", Image(1, 1, 4, 4, 8, 9)},
      {"rows beyond 2^31 bytes", Image(1, 1, 1, 1, 8, COLOR_RGB)},
  };
  // The last image is enlarged after its data was made. A row of 2^20 RGB pixels is 3 × 2^20
  // bytes, and 2^12 such rows make 3 × 2^32 bytes, past 2^31.
  CPageImage& huge = cases[std::size(cases) - 1].item->Image;
  huge.Width = 1 << 20;
  huge.Height = 1 << 12;
  for (Case& c : cases) EXPECT_EQ(Picture(*c.item), "") << c.name;
}

TEST(RTFPicture, ShortDataWritesNothingAndThePaletteIsNotOverread) {
  auto item = Image(1, 1, 100, 50, 8, COLOR_PALETTE);
  const std::uint32_t palette[] = {0x00123456};
  item->Image.SetPalette(palette, 1);
  // The count claims 256 entries, but only one was given.
  item->Image.PaletteCount = 256;
  const std::optional<ImageDib> dib = PackImageAsDib(item->Image);
  ASSERT_TRUE(dib);
  // Only the one given entry is packed: 4 bytes.
  EXPECT_EQ(dib->paletteBytes, 4u);
  // Byte 32 of the header holds the number of colours used, which matches the entries written, not
  // the claimed count.
  EXPECT_EQ(dib->bytes[32], 1);  // colours used: the entries written
  const unsigned char few[] = {7, 8, 9};
  // Three bytes cannot hold 100 × 50 pixels, so the picture is dropped.
  item->Image.SetData(few, 3);
  EXPECT_EQ(Picture(*item), "");
}
