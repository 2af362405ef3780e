/*
 * Checks the font cache on the fonts of fontcache.pdf, plus the glyph-number helpers. The fixture
 * acquires page 0 and enumerates its font resources through RecordFont into a map keyed by
 * resource name. Entry then finds a font's cache entry or creates it, so tests can ask for fonts
 * in any order. The cache is a list that starts at newest and is chained through next. The
 * GlyphNumbers tests use no document.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/hostapi/HostFrame.h"
#include "reader/FontCache.h"
#include "reader/GlyphNumbers.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

// The enumeration passes the map as its user data, and every font found is recorded under its
// name.
HostBool RecordFont(FontHandle font, const char* name, void* fonts) {
  (*static_cast<std::map<std::string, FontHandle>*>(fonts))[name] = font;
  return true;
}

// The fonts of fontcache.pdf through the viewer stand-in, by resource name.
class FontCacheTest : public ::testing::Test {
 protected:
  FontCacheTest() : document_(VESK_TEST_PDF_DIR "/fontcache.pdf") {
    page_ = CallHost<pdmodel::AcquirePage>(document_.doc(), 0);
    // Only the font callback is set; the other callbacks stay null.
    const ResourceCallbacks callbacks{sizeof(ResourceCallbacks), &RecordFont, nullptr, nullptr,
                                      nullptr};
    CallHost<pdmodel::EnumPageResources>(page_, &callbacks, &fonts_);
  }
  ~FontCacheTest() override {
    // The entries are dropped before the page that supplied their fonts is released.
    cache_.newest.reset();
    CallHost<pdmodel::ReleasePage>(page_);
  }

  const FontCacheEntry& Entry(const std::string& name) {
    FontHandle font = fonts_.at(name);
    // GetFontCacheEntry returns null for a font that is already cached, so the lookup comes first
    // and creation happens only on a miss.
    const FontCacheEntry* entry = FindFontCacheEntry(cache_, font) != nullptr
                                      ? FindFontCacheEntry(cache_, font)
                                      : GetFontCacheEntry(cache_, font);
    EXPECT_NE(entry, nullptr) << name;
    // A failed lookup is reported by the expectation and returns an empty entry instead of
    // dereferencing null.
    return entry == nullptr ? empty_ : *entry;
  }

  TestHost host_;
  TestDocument document_;
  PageHandle page_ = nullptr;
  std::map<std::string, FontHandle> fonts_;
  FontCache cache_;
  FontCacheEntry empty_;
};

TEST_F(FontCacheTest, EntriesAreMadeOnceAndOnlyForKnownSubtypes) {
  FontHandle font = fonts_.at("Helvetica");
  FontCacheEntry* entry = GetFontCacheEntry(cache_, font);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(FindFontCacheEntry(cache_, font), entry);
  EXPECT_EQ(GetFontCacheEntry(cache_, font), nullptr) << "already cached";
  EXPECT_EQ(GetFontCacheEntry(cache_, fonts_.at("NotAFont")), nullptr);
  // A font with an unknown subtype adds no entry, so the head stays the Helvetica entry; the next
  // font created becomes the head with the old head as its next.
  EXPECT_EQ(cache_.newest.get(), entry) << "nothing filed for an unknown subtype";
  const FontCacheEntry& other = Entry("ZeroWidths");
  EXPECT_EQ(cache_.newest.get(), &other) << "newest first";
  EXPECT_EQ(other.next.get(), entry);
}

TEST_F(FontCacheTest, BaseNamesLoseOnlyARealSubsetPrefix) {
  EXPECT_STREQ(Entry("NumericTwoDigits").baseName, "Arial-BoldMT");
  // Only a prefix of six letters before "+" followed by a name is removed, so a five-letter prefix
  // and a bare prefix both stay.
  EXPECT_STREQ(Entry("ShortPrefix").baseName, "ABCDE+Foo");
  EXPECT_STREQ(Entry("BarePrefix").baseName, "ABCDEF+");
  EXPECT_STREQ(Entry("Type0").baseName, "Gothic") << "the descendant's name";
}

TEST_F(FontCacheTest, StandardFontWithoutWidths) {
  const FontCacheEntry& helvetica = Entry("Helvetica");
  EXPECT_EQ(helvetica.charSetKind, 1);
  EXPECT_EQ(helvetica.metrics.flags & kFontSymbolic, 0);
  EXPECT_STREQ(helvetica.glyphNames[0x27], "quoteright")
      << "Standard names: no /Encoding and nonsymbolic";
  // The widths come from the font's standard metrics because the font gives none, and the space
  // width comes from the same table.
  EXPECT_EQ(helvetica.widths['A'], 667);
  EXPECT_EQ(helvetica.spaceWidth, 278);
  EXPECT_GT(helvetica.metrics.maxWidth, 667);
  EXPECT_GT(helvetica.metrics.avgWidth, 0);
  EXPECT_LT(helvetica.minWidth, 1000);
}

TEST_F(FontCacheTest, GlyphNamesFromEncodingsAndDifferences) {
  const FontCacheEntry& twoDigits = Entry("NumericTwoDigits");
  EXPECT_EQ(twoDigits.charSetKind, 0);
  EXPECT_TRUE(twoDigits.hasDifferences);
  EXPECT_NE(twoDigits.metrics.flags & kFontSymbolic, 0);
  EXPECT_STREQ(twoDigits.glyphNames[65], "B");
  EXPECT_STREQ(twoDigits.glyphNames[66], "C");
  // A real width in the file is rounded to the nearest integer.
  EXPECT_EQ(twoDigits.widths[66], 723) << "real widths are rounded";

  const FontCacheEntry& roman = Entry("RomanOwnEncoding");
  EXPECT_EQ(roman.charSetKind, 1);
  EXPECT_STREQ(roman.glyphNames[0x8A], "adieresis") << "BaseEncoding MacRoman";
  EXPECT_STREQ(roman.glyphNames[128], "Euro") << "the host's own encoding carries the Differences";
  EXPECT_EQ(roman.spaceWidth, roman.metrics.avgWidth) << "a zero space width gives the average";

  struct Case {
    const char* font;
    int code;
    const char* name;
  } cases[] = {
      {"NumericDecimal", 1, "parenright"},  // G041 decides decimal: WinAnsi 41
      {"NumericDecimal", 2, ".notdef"},     // G300 is no code and no glyph: the base name stays
      {"NumericDecimal", 3, "Gamma"},
      {"NumericHex", 1, "J"},  // G4A decides hexadecimal
      {"NumericHex", 2, "A"},
      {"NumericHex", 3, ".notdef"},  // C12x is no number
      {"NoNumbers", 1, "Gamma"},     // not read as G + "amma"
  };
  // The cases show that one numeric glyph name in a font decides whether the others are read as
  // decimal or hexadecimal, and that a name that is not a number keeps its glyph name.
  for (const Case& c : cases)
    EXPECT_STREQ(Entry(c.font).glyphNames[c.code], c.name) << c.font << " " << c.code;
}

TEST_F(FontCacheTest, ZeroWidthsGiveThousands) {
  const FontCacheEntry& zero = Entry("ZeroWidths");
  // When every width is zero, the maximum, average and minimum all become 1000.
  EXPECT_EQ(zero.metrics.maxWidth, 1000);
  EXPECT_EQ(zero.metrics.avgWidth, 1000);
  EXPECT_EQ(zero.minWidth, 1000);
}

TEST_F(FontCacheTest, Type3Fonts) {
  const FontCacheEntry& tail = Entry("Type3Tail");
  EXPECT_TRUE(tail.isType3);
  EXPECT_EQ(tail.type3Use, kType3Ordinary);
  EXPECT_NEAR(tail.type3Widths[250], 0.6, 1e-4) << "the fraction stays";
  EXPECT_NEAR(tail.type3Widths[255], 0.6, 1e-4);
  EXPECT_EQ(tail.type3Widths[249], 0.0f);
  EXPECT_EQ(tail.metrics.flags, kFontSymbolic);
  // Widths well below one unit still give an average of 1 instead of 0.
  EXPECT_EQ(tail.metrics.avgWidth, 1) << "small widths keep a nonzero average";
  EXPECT_EQ(tail.type3Matrix.a, kFixedOne);
  EXPECT_STREQ(tail.glyphNames[250], "A");
  EXPECT_EQ(Entry("Type3Single").type3Use, kType3SingleGlyph);
  const FontCacheEntry& pair = Entry("Type3Pair");
  EXPECT_EQ(pair.type3Use, kType3Ordinary);
  EXPECT_EQ(pair.metrics.maxWidth, 600);
  EXPECT_EQ(pair.metrics.avgWidth, 550);
  EXPECT_EQ(pair.minWidth, 500);
}

TEST_F(FontCacheTest, CompositeFontWidthsAndVerticalMetrics) {
  const FontCacheEntry& type0 = Entry("Type0");
  EXPECT_EQ(type0.cmapCode, 0);
  EXPECT_TRUE(type0.hasToUnicode);
  EXPECT_FALSE(type0.hasDifferences);
  EXPECT_EQ(type0.vertical, 0);
  EXPECT_EQ(type0.highestCID, 30) << "W2 extends the table past W";
  // The table has highestCID + 1 slots, so CIDs 0 to 30 make 31.
  ASSERT_EQ(type0.cidTable.size(), 31u);
  EXPECT_EQ(type0.cidTable[1].w0, 500);
  EXPECT_EQ(type0.cidTable[2].w0, 600);
  EXPECT_EQ(type0.cidTable[10].w0, 700);
  EXPECT_EQ(type0.cidTable[20].w0, 700);
  EXPECT_EQ(type0.cidTable[5].w0, 1000) << "DW absent";
  EXPECT_EQ(type0.cidTable[5].vx, 500);
  EXPECT_EQ(type0.cidTable[5].w1y, 1000);
  EXPECT_EQ(type0.cidTable[5].vy, 859 - 9) << "max(cap height, ascent) - leading";
  EXPECT_EQ(type0.cidTable[30].w1y, 900);
  EXPECT_EQ(type0.cidTable[30].vx, 250);
  EXPECT_EQ(type0.cidTable[30].vy, 880);
  EXPECT_EQ(type0.minWidth, 500);

  const FontCacheEntry& vertical = Entry("Type0Vertical");
  EXPECT_EQ(vertical.cmapCode, 1);
  EXPECT_EQ(vertical.vertical, 1);
  // The table is discarded, yet the default metrics set before the bad W entry are kept.
  EXPECT_TRUE(vertical.cidTable.empty()) << "a string in W discards the table";
  EXPECT_EQ(vertical.highestCID, 0);
  EXPECT_EQ(vertical.defaultMetrics.w0, 900) << "the default set before the fault stays";

  const FontCacheEntry& unknown = Entry("Type0UnknownCMap");
  EXPECT_EQ(unknown.cmapCode, -1);
  EXPECT_EQ(unknown.vertical, 0);
  // Entries whose CIDs fall outside 0 to 65535, and reversed ranges, are skipped, so the highest
  // CID comes only from the sound entries.
  EXPECT_EQ(unknown.highestCID, 2) << "CIDs outside 0..65535 and reversed ranges count for nothing";
  EXPECT_EQ(unknown.cidTable[1].w0, 300);

  const FontCacheEntry& top = Entry("Type0MalformedAtTop");
  EXPECT_TRUE(top.cidTable.empty());
  EXPECT_EQ(top.defaultMetrics.w0, 0);
}

TEST(GlyphNumbersTest, RadixAndNumbers) {
  struct Case {
    const char* suffix;
    int radix;
  } radixes[] = {{"041", 10}, {"4A", 16},   {"a4", 16},  {"300", -1},
                 {"65", 0},   {"amma", -1}, {"12x", -1}, {"", 0}};
  // The radix is 10 or 16 where the digits decide it, -1 where the suffix cannot be read as a
  // code, and 0 for a suffix such as "65" or an empty one that leaves the radix open.
  for (const Case& c : radixes) EXPECT_EQ(GlyphNumberRadix(c.suffix), c.radix) << c.suffix;
  // The arguments are the name, the index where the digits start, and the radix; a start at the
  // end of the name gives 0, and an empty name gives -1.
  EXPECT_EQ(ParseGlyphNumber("G12x", 1, 10), -1) << "the whole suffix must be digits";
  EXPECT_EQ(ParseGlyphNumber("MT4a", 2, 16), 0x4A);
  EXPECT_EQ(ParseGlyphNumber("G1", 2, 10), 0) << "a start at the end";
  EXPECT_EQ(ParseGlyphNumber("", 0, 10), -1);
  EXPECT_EQ(GlyphNumberStart("G12345"), 0);
  EXPECT_EQ(GlyphNumberStart("MT1234"), 2);
  // The lookup is case-sensitive: "Euro" is not found, but "euro" is.
  EXPECT_EQ(FindBuiltInEncoding("A"), 0);
  EXPECT_EQ(FindBuiltInEncoding("Euro"), -1);
  EXPECT_EQ(FindBuiltInEncoding("euro"), 1);
  EXPECT_EQ(FindBuiltInEncoding("a1"), 4);
}

TEST(GlyphNumbersTest, Type3NamesByNumber) {
  const struct {
    const char* name;
    int number;
  } cases[] = {{"a97", 97}, {"g33", 33}, {"A255", 255}, {"x0", 0},   {"a256", -1}, {"a1000", -1},
               {"ae", -1},  {"fi", -1},  {"a", -1},     {"1a2", -1}, {"a9x", -1},  {"_12", -1}};
  // A name must be one letter followed by a decimal number from 0 to 255; anything else gives -1.
  for (const auto& c : cases) EXPECT_EQ(Type3GlyphNumber(c.name), c.number) << c.name;
}

}  // namespace
