/*
 * Tests DecodeSimpleString on font cache entries the fixture builds by hand. It covers a roman
 * font decoded through glyph names, a font recognised by its base name, a kind-zero font whose
 * decoding depends on its producer and symbol flag, and a Type 3 font with Differences. Decode
 * collects the text up to its terminating zero and the w0 width of each code.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "reader/GlyphNames.h"
#include "reader/SimpleFontDecoding.h"

namespace {

struct Decoded {
  std::u16string text;  // up to the terminating 0
  std::vector<float> widths;
};

Decoded Decode(const std::string& bytes, const FontCacheEntry& entry) {
  // One slot longer than the input and filled with 0xFFFF, so the text's end is found by the zero
  // the decoder writes, and slots it never writes show as 0xFFFF.
  std::vector<std::uint16_t> text(bytes.size() + 1, 0xFFFF);
  std::vector<CIDMetrics> widths(bytes.size());
  DecodeSimpleString(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), text.data(),
                     entry, widths.data());
  Decoded out;
  for (std::size_t i = 0; i < text.size() && text[i] != 0; ++i)
    out.text += static_cast<char16_t>(text[i]);
  for (const CIDMetrics& m : widths) out.widths.push_back(m.w0);
  return out;
}

void SetNames(FontCacheEntry& entry, const char* const table[256]) {
  // At most kGlyphNameSize - 1 bytes are copied, so the copy never writes the name's last byte.
  for (int code = 0; code < 256; ++code)
    std::strncpy(entry.glyphNames[code], table[code], kGlyphNameSize - 1);
}

class SimpleFontDecodingTest : public ::testing::Test {
 protected:
  SimpleFontDecodingTest() {
    roman_.charSetKind = 1;
    SetNames(roman_, gWinAnsiEncoding);
    // Each width equals its code, so a width shows which code it came from: 0x80 gives 128.
    for (int code = 0; code < 256; ++code) roman_.widths[code] = static_cast<std::int16_t>(code);
    std::strcpy(plain_.baseName, "Plain");
  }

  FontCacheEntry roman_;
  FontCacheEntry plain_;  // character-set kind 0, no Differences
};

TEST_F(SimpleFontDecodingTest, RomanFontsDecodeThroughGlyphNames) {
  Decoded decoded = Decode(
      "\x80\x93"
      "A",
      roman_);
  EXPECT_EQ(decoded.text, u"\u20AC\u201CA");
  EXPECT_EQ(decoded.widths, (std::vector<float>{0x80, 0x93, 'A'}));
  // Each inner CR and LF becomes one space, giving two spaces, and the trailing pair is dropped.
  EXPECT_EQ(Decode("AB\r\nCD\r\n", roman_).text, u"AB  CD")
      << "inner breaks are spaces, trailing ones go";
  EXPECT_EQ(Decode(std::string("A\0B", 3), roman_).text, u"A B")
      << "a zero byte never cuts the text";
}

TEST_F(SimpleFontDecodingTest, EuroFonts) {
  std::strcpy(plain_.baseName, "EuroSans-Regular");
  EXPECT_EQ(Decode("\x01 \x02", plain_).text, u"\u20AC \u20AC");
}

TEST_F(SimpleFontDecodingTest, KindZeroFontsFollowTheProducer) {
  // The trailing zero byte becomes a space, and 0x8A keeps its own value under the default
  // producer.
  EXPECT_EQ(Decode(std::string("\x8A\0", 2), plain_).text, u"\u008A ");
  plain_.producer = PRODUCER_MACINTOSH;
  EXPECT_EQ(Decode("\x8A", plain_).text, u"\u00E4");
  plain_.isWingDings = 1;
  EXPECT_EQ(Decode("\x8A", plain_).text, u"\u008A") << "symbol fonts keep their bytes";
}

TEST_F(SimpleFontDecodingTest, Type3WithDifferencesTakesType3Widths) {
  FontCacheEntry type3;
  type3.isType3 = true;
  type3.hasDifferences = 1;
  SetNames(type3, gWinAnsiEncoding);
  // Code 0 is named .notdef, yet the zero byte still decodes as a space.
  std::strcpy(type3.glyphNames[0], ".notdef");
  std::strcpy(type3.glyphNames[65], "A");
  type3.type3Widths[65] = 0.6f;
  Decoded decoded = Decode(std::string("A\0", 2), type3);
  EXPECT_EQ(decoded.text, u"A ");
  EXPECT_FLOAT_EQ(decoded.widths[0], 0.6f);
}

}  // namespace
