/*
 * Tests the font name helpers: RTFCleanFontName on a style's PDF name, StripFontNameSuffix,
 * MakeFontFamilyName, and MapFontName against a linked list of installed fonts. Entry, Link and
 * StyleNamed build the inputs, and the cases pin where blanks are inserted, which prefixes and
 * style suffixes are dropped, where long names are cut and which fallback an unmatched font gets.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "filters/FontNames.h"
#include "tests/filters/RtfFixtures.h"

namespace {

FontListEntry Entry(const char* name, std::uint32_t flags) {
  FontListEntry entry{};
  // The zeroed entry and a copy bounded one short of the buffer keep a terminating NUL for a name
  // of any length.
  std::strncpy(entry.name, name, sizeof entry.name - 1);
  entry.flags = flags;
  return entry;
}

// A linked copy of the entries; the vector must not grow afterwards.
FontListEntry* Link(std::vector<FontListEntry>& entries) {
  // Links point into the vector's storage, and the last entry's link stays null from the zeroed
  // Entry, which ends the list.
  for (size_t i = 0; i + 1 < entries.size(); ++i) entries[i].link = &entries[i + 1];
  return entries.empty() ? nullptr : entries.data();
}

CFontStyle StyleNamed(const std::u16string& name, int kind = FONT_TYPE1) {
  CFontStyle style;
  style.PdfName = CWideString(name.c_str());
  style.Kind = kind;
  return style;
}

}  // namespace

TEST(FontNames, RTFCleanFontName) {
  struct Case {
    std::u16string pdfName;
    int kind;
    std::string cleaned;
  };
  // A blank goes before most capitals that follow a lower-case letter, but ZapfDingbats stays
  // whole; underscores become blanks, a ',' or '-' suffix is dropped and a subset prefix is kept.
  // Only a Type0 name has each unit's low byte written as a \'hh escape, so U+4E82 gives \'82.
  const Case cases[] = {
      {u"TimesNewRoman", FONT_TRUETYPE, "Times New Roman"},
      {u"Arial,Bold", FONT_TRUETYPE, "Arial"},
      {u"Helvetica-Oblique", FONT_TYPE1, "Helvetica"},
      {u"ArialMT", FONT_TRUETYPE, "Arial MT"},
      {u"ZapfDingbats", FONT_TYPE1, "ZapfDingbats"},
      {u"Zapf_DingbatsStd-Medium", FONT_TYPE1, "Zapf Dingbats Std"},
      {u"ABCDEF+Arial-BoldMT", FONT_TRUETYPE, "ABCDEF+Arial"},
      {u"HeiseiMin-W3", FONT_TYPE0, "Heisei Min"},
      {u"\u0082\u006C\u0082r", FONT_TYPE0, "\\'82\\'6c\\'82\\'72"},
      {u"\u0082\u006C", FONT_TYPE1, "\x82l"},  // only a Type0 name is escaped
      {u"\u4E82A", FONT_TYPE0, "\\'82\\'41"},  // units are taken by their low byte
      {u"", FONT_TYPE1, ""},
      {u",Bold", FONT_TYPE1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RTFCleanFontName(StyleNamed(c.pdfName, c.kind)), c.cleaned) << c.cleaned;
  }
}

TEST(FontNames, LongNamesAreCutBeforeCleaning) {
  EXPECT_EQ(RTFCleanFontName(StyleNamed(std::u16string(300, u'a'))), std::string(255, 'a'));
  // The longest result: 255 bytes, each as a four-character escape.
  EXPECT_EQ(RTFCleanFontName(StyleNamed(std::u16string(300, u'\u00E9'), FONT_TYPE0)).size(), 1020u);
  // A blank between every pair of letters: 255 letters give 509 bytes.
  std::u16string alternating;
  for (int i = 0; i < 150; ++i) alternating += u"aB";
  // The 300 letters are cut to 255 first: a and B alternate and end on a, and each of the 127
  // capitals gains a blank, 255 + 127 = 382.
  EXPECT_EQ(RTFCleanFontName(StyleNamed(alternating)).size(), 255u + 127u);
}

TEST(FontNames, StripFontNameSuffix) {
  // Only a six-letter prefix before '+' and a comma suffix are removed; a hyphen suffix and case
  // changes stay.
  EXPECT_EQ(StripFontNameSuffix("ABCDEF+Arial-BoldMT"), "Arial-BoldMT");
  EXPECT_EQ(StripFontNameSuffix("Arial,Bold"), "Arial");
  EXPECT_EQ(StripFontNameSuffix("ABCDE+Arial"), "ABCDE+Arial");
  EXPECT_EQ(StripFontNameSuffix("ZapfDingbats"), "ZapfDingbats");
  EXPECT_EQ(StripFontNameSuffix("TimesNewRoman"), "TimesNewRoman");
}

TEST(FontNames, MakeFontFamilyName) {
  std::string alternating;
  for (int i = 0; i < 150; ++i) alternating += "aB";
  const std::pair<std::string, std::string> cases[] = {
      {"ABCDEF+Arial-BoldMT", "Arial"},
      {"TimesNewRoman", "Times New Roman"},
      {"ZapfDingbats", "ZapfDingbats"},
      {"Abc", "Abc"},        // shorter than a subset prefix
      {"ABC+De", "ABC+De"},  // '+' not at the prefix's place
      {"Arial,BoldItalic", "Arial"},
      {"aBcDeFgHiJkLmNoPqRsTuVwXyZaBcDe",
       "a Bc De Fg Hi Jk Lm No Pq Rs Tu Vw Xy Za Bc De"},  // 31 grow to 46
  };
  // Unlike RTFCleanFontName, the family name loses both the subset prefix and the hyphen suffix;
  // the 31-letter name has 15 capitals, each gaining a blank, for 46.
  for (const auto& [name, family] : cases) {
    EXPECT_EQ(MakeFontFamilyName(name), family) << name;
  }
  // A blank at every case change: cut to what a font list entry's name holds.
  std::string spaced;
  for (int i = 0; i < 150; ++i) spaced += "a B";
  // Here the blanks come before the cut: 300 letters grow to 450, and the first 255 are kept.
  EXPECT_EQ(MakeFontFamilyName(alternating), spaced.substr(0, 255));
}

TEST(FontNames, MapFontName) {
  std::vector<FontListEntry> installed = {
      Entry("Courier", kFontFixedPitch | kFontSerif),
      Entry("Arial", kFontTrueType | kFontStandard),
      Entry("Arial Narrow", kFontTrueType),
      Entry("Times New Roman", kFontTrueType | kFontStandard | kFontSerif),
      Entry("Symbol", kFontStandard | kFontSymbol),
  };
  const FontListEntry* list = Link(installed);
  struct Case {
    const char* name;
    std::uint32_t flags;
    bool trueTypeOnly;
    bool baseFontsOnly;
    const char* mapped;
  };
  const Case cases[] = {
      {"Arial", 0, false, false, "Arial"},          // exact
      {"Arial MT", 0, false, false, "Arial"},       // an installed name inside
      {"Narrow", 0, false, false, "Arial Narrow"},  // inside an installed name
      {"Courier", kFontFixedPitch | kFontSerif, false, false, "Courier"},
      {"Courier", kFontFixedPitch | kFontSerif, true, false, "Courier New"},  // not TrueType
      {"Courier", 0, true, false, "Arial"},
      {"Arial Narrow", 0, false, true, "Arial"},  // not a base font
      {"Symbol", 0, true, false, "Arial"},
      {"Garamond", kFontSerif, false, false, "Times New Roman"},
      {"Futura", 0, false, false, "Arial"},
      {"Monaco", kFontFixedPitch, false, false, "Monaco"},  // no fallback: its own name
  };
  // A name matches an entry exactly or by either one containing the other; trueTypeOnly and
  // baseFontsOnly pass over entries without kFontTrueType or kFontStandard. Unmatched, a serif
  // font gets Times New Roman, a fixed-pitch TrueType-only one Courier New though it isn't listed,
  // and most others Arial, while Monaco keeps its own name.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.trueTypeOnly ? " TrueType only" : "") +
                 (c.baseFontsOnly ? " base fonts only" : ""));
    EXPECT_EQ(MapFontName(Entry(c.name, c.flags), list, c.trueTypeOnly, c.baseFontsOnly), c.mapped);
  }
  // With no list at all, an unmatched name still gets Arial.
  EXPECT_EQ(MapFontName(Entry("Futura", 0), nullptr, false, false), "Arial");
}
