/*
 * Checks the glyph-name hash table and the five built-in single-byte encodings against one
 * another. The table tests walk every bucket of GlyphUnicodeTable, rehash each stored name with
 * GlyphNameHash and look names up through GlyphNameToUnicode, so they hold only while the hash,
 * the bucket count and the table stay in step. The encoding tests need every defined encoding
 * entry to be a table name, and UnicodeToSymbol and UnicodeToDingbats to invert the Symbol and
 * ZapfDingbats encodings.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "model/SymbolCodes.h"
#include "reader/GlyphNames.h"

namespace {

TEST(GlyphNames, TableHoldsEveryNameInItsBucketWithTheKnownStatistics) {
  std::set<std::string> names;
  // One counter for each possible fill level of a bucket, from empty up to kGlyphSlots names.
  int bySize[kGlyphSlots + 1] = {};
  for (unsigned b = 0; b < kGlyphBuckets; ++b) {
    int used = 0;
    for (const GlyphSlot& slot : GlyphUnicodeTable[b]) {
      // An empty name marks a free slot.
      if (slot.name[0] == 0) continue;
      EXPECT_EQ(GlyphNameHash(slot.name, kGlyphBuckets), b) << slot.name;
      // Slots fill from the front: the n-th used slot must sit at index n, so a used slot after a
      // free one fails here.
      EXPECT_EQ(used++, &slot - GlyphUnicodeTable[b])
          << "a used slot after a free one in bucket " << b;
      names.insert(slot.name);
    }
    ++bySize[used];
  }
  // The bucket counts must be 359 empty, 415 with one name, 164 with two, 52 with three and 13
  // with four, and the vector comparison also needs kGlyphSlots to be 4. The counts add up to 1003
  // buckets, and 415 + 2×164 + 3×52 + 4×13 = 951 used slots, which equals the number of distinct
  // names, so no name is stored twice.
  EXPECT_EQ(names.size(), 951u);
  EXPECT_EQ(std::vector<int>(bySize, bySize + kGlyphSlots + 1),
            (std::vector<int>{359, 415, 164, 52, 13}));
  // .notdef is not stored, so looking it up gives -1 like any unknown name.
  EXPECT_EQ(names.count(".notdef"), 0u);
}

TEST(GlyphNames, EveryEncodingNameIsInTheTable) {
  for (const char* const* encoding : {gStandardEncoding, gMacRomanEncoding, gWinAnsiEncoding,
                                      gSymbolEncoding, gZapfDingbatsEncoding}) {
    for (int code = 0; code < 256; ++code) {
      // .notdef marks an unused code and is not looked up.
      if (std::strcmp(encoding[code], ".notdef") == 0) continue;
      EXPECT_GE(GlyphNameToUnicode(encoding[code]), 0) << code;
    }
  }
}

// Lookup is case-sensitive ("Space" is unknown), and several names share one value, such as euro
// and Euro or Scedilla and Scommaaccent.
TEST(GlyphNames, NameToUnicode) {
  const struct {
    const char* name;
    int unicode;
  } cases[] = {
      {"A", 65},
      {"Z", 90},
      {"a", 97},
      {"space", 0x20},
      {"fi", 0xFB01},
      {"bullet", 0x2022},
      {"a1", 0x2701},
      {"a100", 0x275E},
      {"commaaccent", 0xF6C3},
      {"Asmall", 0xF761},
      {"radicalex", 0xF8E5},
      {"trademarkserif", 0xF6DB},
      {"theta1", 0x03D1},
      {"euro", 0x20AC},
      {"Euro", 0x20AC},
      {"Scedilla", 0x015E},
      {"scedilla", 0x015F},
      {"Scommaaccent", 0x015E},
      {"scommaaccent", 0x015F},
      {"Tcommaaccent", 0x0162},
      {"tcommaaccent", 0x0163},
      {"Delta", 0x2206},
      {"Omega", 0x2126},
      {"mu", 0x00B5},
      {".notdef", -1},
      {"", -1},
      {"spaces", -1},
      {"Space", -1},
      // The glyph list's names for any character: exactly four hex digits, no surrogates.
      {"uni4E00", 0x4E00},
      {"uni00e9", 0x00E9},
      {"u20AC", 0x20AC},
      {"uniD800", -1},
      {"uni4E00 ", -1},
      {"uni4E0", -1},
      {"u1F600", -1},
      {"uni4E0G", -1},
      {"uni4E004E01", -1},
      {"glyph12", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GlyphNameToUnicode(c.name), c.unicode) << '"' << c.name << '"';
}

// Such a bucket makes the lookup compare the stored name rather than accept the bucket's only
// entry; the loop runs until GlyphNameHash sends one of the zz names to such a bucket.
TEST(GlyphNames, AbsentNameInAnOccupiedBucketIsUnknown) {
  // Find a made-up name that lands in a bucket holding exactly one other name.
  for (int i = 0;; ++i) {
    std::string name = "zz" + std::to_string(i);
    const GlyphSlot* bucket = GlyphUnicodeTable[GlyphNameHash(name.c_str(), kGlyphBuckets)];
    if (bucket[0].name[0] != 0 && bucket[1].name[0] == 0) {
      EXPECT_EQ(GlyphNameToUnicode(name.c_str()), -1) << name;
      break;
    }
  }
}

TEST(GlyphNames, BuiltInEncodingsFollowTheirExceptions) {
  EXPECT_STREQ(gMacRomanEncoding[202], "space");
  EXPECT_STREQ(gMacRomanEncoding[219], "currency");
  EXPECT_STREQ(gMacRomanEncoding[0x8A], "adieresis");
  EXPECT_STREQ(gWinAnsiEncoding[128], "euro");
  for (int code : {127, 129, 141, 142, 143, 144, 157, 158})
    EXPECT_STREQ(gWinAnsiEncoding[code], "bullet") << code;
  EXPECT_STREQ(gWinAnsiEncoding[160], "space");
  EXPECT_STREQ(gWinAnsiEncoding[0x93], "quotedblleft");
  EXPECT_STREQ(gStandardEncoding[0x27], "quoteright");
  EXPECT_STREQ(gStandardEncoding[0xE1], "AE");
  EXPECT_STREQ(gZapfDingbatsEncoding[33], "a1");
  EXPECT_STREQ(gZapfDingbatsEncoding[254], "a191");
  // Symbol and ZapfDingbats must define exactly codes 32 to 126 and 161 to 254 except 240, which
  // gives 95 + 94 − 1 = 188 defined codes.
  for (const char* const* encoding : {gSymbolEncoding, gZapfDingbatsEncoding}) {
    int defined = 0;
    for (int code = 0; code < 256; ++code) {
      bool inRange = (code >= 32 && code <= 126) || (code >= 161 && code <= 254 && code != 240);
      bool isDefined = std::strcmp(encoding[code], ".notdef") != 0;
      EXPECT_EQ(isDefined, inRange) << code;
      defined += isDefined;
    }
    EXPECT_EQ(defined, 188);
  }
}

TEST(GlyphNames, SymbolAndDingbatsCodesRoundTrip) {
  const struct {
    const char* const* encoding;
    unsigned char (*toCode)(WCHAR);
  } fonts[] = {{gSymbolEncoding, UnicodeToSymbol}, {gZapfDingbatsEncoding, UnicodeToDingbats}};
  for (const auto& font : fonts) {
    for (int code = 0; code < 256; ++code) {
      // Each defined code's glyph must map to a Unicode value that the font's converter sends back
      // to that same code.
      if (std::strcmp(font.encoding[code], ".notdef") == 0) continue;
      int unicode = GlyphNameToUnicode(font.encoding[code]);
      ASSERT_GE(unicode, 0) << font.encoding[code];
      EXPECT_EQ(font.toCode(static_cast<WCHAR>(unicode)), code) << font.encoding[code];
    }
  }
  const struct {
    unsigned char (*toCode)(WCHAR);
    WCHAR unit;
    int code;
  } samples[] = {
      {UnicodeToSymbol, 0x0020, 0x20},   {UnicodeToSymbol, 0x03B1, 0x61},
      {UnicodeToSymbol, 0x0393, 0x47},   {UnicodeToSymbol, 0x2200, 0x22},
      {UnicodeToSymbol, 0x2192, 0xAE},   {UnicodeToSymbol, 0xF8F0, 0xEB},
      {UnicodeToSymbol, 0xF8FB, 0xFB},   {UnicodeToSymbol, 0x0411, 0x11},
      {UnicodeToDingbats, 0x0020, 0x20}, {UnicodeToDingbats, 0x2701, 0x21},
      {UnicodeToDingbats, 0x25CF, 0x6C}, {UnicodeToDingbats, 0x2460, 0xAC},
      {UnicodeToDingbats, 0x2794, 0xD4}, {UnicodeToDingbats, 0x4E41, 0x41},
  };
  // The last sample for each font is a unit outside its encoding, and it comes back as its low
  // byte: 0x0411 gives 0x11 and 0x4E41 gives 0x41.
  for (const auto& s : samples)
    EXPECT_EQ(s.toCode(s.unit), s.code) << std::hex << static_cast<int>(s.unit);
}

}  // namespace
