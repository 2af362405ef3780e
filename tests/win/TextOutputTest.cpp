/*
 * Checks text drawing into a 200 by 40 memory bitmap: transparent text must paint exactly the
 * pixels FreeType itself renders for the default GUI font, inside the measured extent; opaque text
 * fills its cell with the background colour; and formatted drawing wraps, measures, aligns and
 * clips as its flags ask. Each test gets a fresh DC with the bitmap selected, and Painted collects
 * the pixels that differ from the background.
 */
#include "platform/win/TextOutput.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

using PixelSet = std::set<std::pair<int, int>>;

constexpr ColorRef kWhite = MakeRgb(255, 255, 255);

class TextOutputTest : public ::testing::Test {
 protected:
  TextOutputTest() : dc(CreateMemoryDC()), bitmap(CreateBitmapObject(200, 40)) {
    SelectGdiObject(dc, bitmap);
  }
  // The DC is deleted before the bitmap, which stays selected into it until then.
  ~TextOutputTest() override {
    DeleteMemoryDC(dc);
    DeleteGdiObject(bitmap);
  }
  PixelSet Painted(ColorRef background = kWhite) const {
    PixelSet painted;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 200; ++x)
        if (PixelAt(dc, x, y) != background) painted.insert({x, y});
    return painted;
  }
  DeviceContext dc;
  GdiHandle bitmap;
};

// The same string laid out by FreeType directly: one-bit glyphs of the same face and size, each at
// the pen position plus its bearing, the pen moving by the rounded advance, the baseline at the
// ascent.
PixelSet FreeTypeRendering(const std::string& text, int x, int y) {
  const FontFace font = DescribeFont(DefaultGuiFont());
  FT_Library library;
  FT_Face face;
  FT_Init_FreeType(&library);
  EXPECT_EQ(FT_New_Face(library, font.file.c_str(), font.index, &face), 0);
  FT_Set_Pixel_Sizes(face, 0, font.pixelSize);
  // Metrics are 26.6 fixed point: adding 63 before shifting by 6 rounds the ascent up, so 717
  // units, about 11.2 pixels, give 12.
  const int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  PixelSet pixels;
  int pen = x;
  for (unsigned char c : text) {
    FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
    const FT_GlyphSlot glyph = face->glyph;
    for (unsigned row = 0; row < glyph->bitmap.rows; ++row)
      for (unsigned column = 0; column < glyph->bitmap.width; ++column)
        if ((glyph->bitmap.buffer[row * glyph->bitmap.pitch + column / 8] >> (7 - column % 8)) & 1)
          pixels.insert({pen + glyph->bitmap_left + static_cast<int>(column),
                         y + ascent - glyph->bitmap_top + static_cast<int>(row)});
    // Adding 32 before the shift rounds the advance to the nearest pixel: 450 units, about 7.03
    // pixels, move the pen 7.
    pen += static_cast<int>((glyph->advance.x + 32) >> 6);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return pixels;
}

TEST_F(TextOutputTest, TextMatchesFreeTypesOwnRenderingWithinItsExtent) {
  ASSERT_NE(DefaultGuiFont(), nullptr);
  EXPECT_EQ(DescribeFont(DefaultGuiFont()).pixelSize, 11);
  SetDCBackMode(dc, kBackTransparent);
  ASSERT_TRUE(OutputText(dc, 3, 5, "Zone 42, page 7"));
  const PixelSet painted = Painted();
  EXPECT_EQ(painted, FreeTypeRendering("Zone 42, page 7", 3, 5));
  const TextExtent extent = MeasureText(dc, "Zone 42, page 7");
  EXPECT_GT(extent.width, 40);
  EXPECT_GE(extent.height, 11);
  for (const auto& [x, y] : painted) {
    EXPECT_GE(x, 3);
    EXPECT_LT(x, 3 + extent.width);
    EXPECT_GE(y, 5);
    EXPECT_LT(y, 5 + extent.height);
  }
  // The default text colour is black, 0, so each painted pixel must be exactly that, with no grey
  // edge.
  for (const auto& [x, y] : painted) EXPECT_EQ(PixelAt(dc, x, y), 0u);
}

TEST_F(TextOutputTest, DifferentStringsOfOneLengthDiffer) {
  SetDCBackMode(dc, kBackTransparent);
  OutputText(dc, 0, 0, "abc");
  const PixelSet first = Painted();
  // Whiteness fills the whole bitmap white again, so the second string is compared against a clean
  // surface.
  PatternBlit(dc, 0, 0, 200, 40, kRopWhiteness);
  OutputText(dc, 0, 0, "xyz");
  EXPECT_FALSE(first.empty());
  EXPECT_NE(Painted(), first);
}

TEST_F(TextOutputTest, OpaqueModeFillsTheCellWithTheBackgroundColour) {
  const ColorRef red = MakeRgb(255, 0, 0), blue = MakeRgb(0, 0, 255);
  // The first two setters return the colour they replace: black text and a white background.
  EXPECT_EQ(SetDCTextColor(dc, red), 0u);
  EXPECT_EQ(SetDCBackColor(dc, blue), kWhite);
  EXPECT_EQ(SetDCBackMode(dc, kBackOpaque), kBackOpaque);
  OutputText(dc, 10, 10, "Hi");
  const TextExtent extent = MeasureText(dc, "Hi");
  int reds = 0;
  for (int y = 10; y < 10 + extent.height; ++y) {
    for (int x = 10; x < 10 + extent.width; ++x) {
      const ColorRef c = PixelAt(dc, x, y);
      EXPECT_TRUE(c == red || c == blue) << x << "," << y;
      reds += c == red;
    }
  }
  EXPECT_GT(reds, 0);
  // The columns just left and right of the cell stay white, so the fill does not spread past the
  // extent.
  EXPECT_EQ(PixelAt(dc, 9, 10), kWhite);
  EXPECT_EQ(PixelAt(dc, 10 + extent.width, 10), kWhite);
}

TEST_F(TextOutputTest, FormattedTextWrapsAlignsAndMeasures) {
  const int line = MeasureText(dc, "x").height;
  const int word = MeasureText(dc, "word").width;
  struct Case {
    const char* text;
    unsigned format;
    int width;
    int lines;
  };
  const Case cases[] = {
      {"word word word", kTextWordBreak, word + 2, 3},
      {"word word word", kTextWordBreak, 500, 1},
      {"word word word", kTextSingleLine, word, 1},
      {"one\r\ntwo\nthree", kTextLeft, 500, 3},
      {"unbreakablewordlongerthanthebox", kTextWordBreak, word, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WindowRect rect{5, 5, 5 + c.width, 6};
    EXPECT_EQ(DrawFormattedText(dc, c.text, &rect, c.format | kTextCalcRect), line * c.lines);
    EXPECT_EQ(rect.bottom, 5 + line * c.lines);
  }
  EXPECT_TRUE(Painted().empty());  // measuring draws nothing
  WindowRect single{0, 0, 200, 40};
  // A single & is dropped as a prefix mark and && draws one &, so the width equals that of the
  // plain text.
  DrawFormattedText(dc, "&Save && close", &single, kTextCalcRect | kTextSingleLine);
  EXPECT_EQ(single.Width(), MeasureText(dc, "Save & close").width);
}

TEST_F(TextOutputTest, FormattedTextIsPlacedByAlignmentAndClippedToItsBox) {
  SetDCBackMode(dc, kBackTransparent);
  const TextExtent extent = MeasureText(dc, "Mid");
  WindowRect box{0, 0, 200, 40};
  DrawFormattedText(dc, "Mid", &box, kTextCenter | kTextVCenter | kTextSingleLine);
  const PixelSet centred = Painted();
  // Centring puts the text at half the spare space: a 30 by 13 extent would land at 85, 13.
  EXPECT_EQ(centred, FreeTypeRendering("Mid", (200 - extent.width) / 2, (40 - extent.height) / 2));
  PatternBlit(dc, 0, 0, 200, 40, kRopWhiteness);
  WindowRect narrow{0, 0, 6, 40};
  DrawFormattedText(dc, "Mid", &narrow, kTextLeft);
  // A six-pixel box clips the text, yet some of it must still show.
  for (const auto& [x, y] : Painted()) EXPECT_LT(x, 6);
  EXPECT_FALSE(Painted().empty());
}

}  // namespace
