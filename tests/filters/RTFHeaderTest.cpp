/*
 * Checks the font table that the RTF writer puts in a document's header. Each test writes a
 * one-run document through `FontEntries`, which checks the whole document's structure and cuts out
 * the font entries after the default font 0. `Scheme` builds the export settings: a font map type,
 * plus optional installed and custom font lists made with `Mapping` and chained through their
 * `link` pointers. The tests cover the family control word, the charset under a Japanese ANSI code
 * page, the font name chosen by each scheme and by a custom mapping, escaping of names, and names
 * too long for a font list entry.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "filters/RTFWriter.h"
#include "tests/filters/RtfFixtures.h"
#include "tests/support/RtfStructure.h"
#include "tests/win/AnsiSetting.h"

namespace {

// Builds a custom font list entry. The value-initialised entry starts all zero, and at most size-1
// bytes are copied, so a name longer than the field is cut but still ends in a zero byte.
FontListEntry Mapping(const char* name, const char* mappedName) {
  FontListEntry entry{};
  std::strncpy(entry.name, name, sizeof entry.name - 1);
  std::strncpy(entry.mappedName, mappedName, sizeof entry.mappedName - 1);
  entry.flags = kFontCustom;
  return entry;
}

// The font table's entries after font 0, for a document of one run in the style.
std::string FontEntries(const CFontStyle& style, const RTFExportPrefs& prefs) {
  // The style is given to one run of "x", so the table holds font 0 and this style's font 1.
  auto paragraph = StyledParagraph(u"x", style);
  const std::string rtf = WriteRtfDocument({paragraph.get()}, prefs);
  // An empty string from the checker means no structural fault was found.
  EXPECT_EQ(CheckRtfStructure(rtf), "");
  // In "...;}{\f1\fswiss\fcharset0 Helvetica;}}{\colortbl" `end` lands on the brace that closes
  // `\fonttbl`, so the result is "{\f1\fswiss\fcharset0 Helvetica;}". If either search fails, the
  // whole document is returned so the mismatch shows it.
  const size_t first = rtf.find("{\\f1");
  const size_t end = rtf.find("}{\\colortbl");
  return first < end && end != std::string::npos ? rtf.substr(first, end - first) : rtf;
}

// The name of a font table entry "{\fN\family\fcharsetN name;}".
std::string NameOf(const std::string& entry) {
  // The name runs from the first blank to just before the closing ";}". This holds for names with
  // blanks, such as "Courier New", because the control words before the name contain no blank. An
  // entry with no blank, or too short to hold a name, is returned whole.
  const size_t blank = entry.find(' ');
  return blank == std::string::npos || entry.size() < blank + 3
             ? entry
             : entry.substr(blank + 1, entry.size() - blank - 3);
}

// Starts from all format bits so that fonts are written. A null list pointer means the scheme gets
// no installed or custom fonts.
RTFExportPrefs Scheme(int fontMapType, const FontListEntry* installed = nullptr,
                      const FontListEntry* custom = nullptr) {
  RTFExportPrefs prefs = AllFormatBits();
  prefs.FontMapType = fontMapType;
  prefs.installedFonts = const_cast<FontListEntry*>(installed);
  prefs.customFontMap = const_cast<FontListEntry*>(custom);
  return prefs;
}

}  // namespace

// Each case pairs style flags and a font kind with the family word expected for font "F" with no
// mapping. Type0 gives `\fnil` even when serif, symbolic wins over serif, and fixed pitch gives
// `\fmodern` only together with serif.
TEST(RTFHeader, FontFamilies) {
  struct Case {
    unsigned flags;
    int kind;
    const char* family;
  };
  const Case cases[] = {
      {STYLE_SERIF, FONT_TYPE0, "\\fnil"},
      {STYLE_SYMBOLIC | STYLE_SERIF, FONT_TYPE1, "\\ftech"},
      {STYLE_SERIF | STYLE_FIXED_PITCH, FONT_TYPE1, "\\fmodern"},
      {STYLE_SERIF, FONT_TRUETYPE, "\\froman"},
      {STYLE_FIXED_PITCH, FONT_TYPE1, "\\fnil"},
      {0, FONT_TYPE1, "\\fswiss"},
  };
  for (const Case& c : cases) {
    // The family word is streamed so that a failing case can be identified.
    EXPECT_EQ(FontEntries(NamedStyle("F", c.flags, c.kind), Scheme(0)),
              std::string("{\\f1") + c.family + "\\fcharset0 F;}")
        << c.family;
  }
}

TEST(RTFHeader, CharsetsOnAJapaneseSystem) {
  // The cases below run with the ANSI setting at code page 932.
  AnsiSetting japanese("932");
  struct Case {
    unsigned flags;
    int script;
    int charset;
  };
  // With `STYLE_SCRIPT_CODE_PAGE` the charset follows the script: index 0 falls back to the
  // system's 128, and index 4 gives 238. Without the flag the style is treated as 1252 and gets
  // charset 0.
  const Case cases[] = {
      {STYLE_SCRIPT_CODE_PAGE, 0, 128},   // no script: the system's
      {STYLE_SCRIPT_CODE_PAGE, 14, 128},  // Japanese
      {STYLE_SCRIPT_CODE_PAGE, 4, 238},   // Central European
      {0, 14, 0},                         // converted with 1252 whatever its script
  };
  for (const Case& c : cases) {
    CFontStyle style = NamedStyle("F", c.flags);
    style.ScriptIndex = c.script;
    EXPECT_EQ(FontEntries(style, Scheme(0)),
              "{\\f1\\fswiss\\fcharset" + std::to_string(c.charset) + " F;}")
        << c.flags << " " << c.script;
  }
  // Font 0 on this system is written with `\ansicpg932`, charset 128 and its name as byte escapes.
  // On 1252 it is Times New Roman with `\froman`.
  auto paragraph = StyledParagraph(u"x", NamedStyle("F"));
  const std::string rtf = WriteRtfDocument({paragraph.get()}, Scheme(0));
  const std::string start =
      "{\\rtf\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 "
      "\\'96\\'be\\'92\\'a9;}";
  // Only the start of the document is compared, up to the end of the entry for font 0.
  EXPECT_EQ(rtf.substr(0, start.size()), start);
}

TEST(RTFHeader, FontNamesBySchemeAndCustomMapping) {
  // The installed list chains Courier (fixed pitch, serif) to Arial (TrueType, standard).
  std::vector<FontListEntry> installed = {Mapping("Courier", ""), Mapping("Arial", "")};
  installed[0].flags = kFontFixedPitch | kFontSerif;
  installed[1].flags = kFontTrueType | kFontStandard;
  installed[0].link = &installed[1];
  const std::string longName = "AFontFamilyNameLongerThanThirtyOneCharacters-Bold";
  // The custom mappings are chained in the order given. The last one has a source name of 49
  // characters.
  std::vector<FontListEntry> custom = {
      Mapping("Arial", "Comic Sans"), Mapping("Arial-BoldMT", "Verdana"),
      Mapping("TimesNewRoman", "Georgia"), Mapping(longName.c_str(), "Tahoma")};
  custom[0].link = &custom[1];
  custom[1].link = &custom[2];
  custom[2].link = &custom[3];
  CFontStyle faced = NamedStyle("Helvetica-Bold");
  // `FaceName` names the installed face behind the document's own font name.
  faced.FaceName = "Arial";
  struct Case {
    const char* name;
    CFontStyle style;
    RTFExportPrefs prefs;
    const char* fontName;
  };
  // With no mapping, a "-Bold" suffix is cut or the installed face is used. Scheme 1 maps
  // "ArialMT" to the installed Arial. TrueType-only and scheme 2 both give "Courier New", which is
  // not in the installed list. Scheme 7 is unknown and gives an empty name. A custom mapping wins
  // under every scheme, and it matches either the cleaned name ("Arial,Bold"), the name without
  // its "ABCDEF+" prefix, or the name as it stands.
  const Case cases[] = {
      {"no mapping: the cleaned name", NamedStyle("Helvetica-Bold"), Scheme(0), "Helvetica"},
      {"no mapping: the installed face", faced, Scheme(0), "Arial"},
      {"best approximation", NamedStyle("ArialMT"), Scheme(1, installed.data()), "Arial"},
      {"best approximation, TrueType only", NamedStyle("Courier", STYLE_FIXED_PITCH | STYLE_SERIF),
       [&] {
         // A lambda is used so that the aggregate case can hold settings with one extra field set.
         RTFExportPrefs p = Scheme(1, installed.data());
         p.TrueTypeOnly = 1;
         return p;
       }(),
       "Courier New"},
      {"base fonts", NamedStyle("Courier", STYLE_FIXED_PITCH | STYLE_SERIF),
       Scheme(2, installed.data()), "Courier New"},
      {"unknown scheme", NamedStyle("Helvetica"), Scheme(7), ""},
      {"custom, cleaned name", NamedStyle("Arial,Bold"), Scheme(1, installed.data(), custom.data()),
       "Comic Sans"},
      {"custom, as the dialog lists it", NamedStyle("ABCDEF+Arial-BoldMT"),
       Scheme(0, nullptr, custom.data()), "Verdana"},
      {"custom, not cleaned", NamedStyle("TimesNewRoman"),
       Scheme(2, installed.data(), custom.data()), "Georgia"},
      {"custom, a name past 31 characters", NamedStyle(longName.c_str()),
       Scheme(1, installed.data(), custom.data()), "Tahoma"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameOf(FontEntries(c.style, c.prefs)), c.fontName) << c.name;
  }
}

TEST(RTFHeader, FontNamesAreEscaped) {
  // Braces and backslashes get a backslash. The semicolon, which ends a font table entry, becomes
  // `\'3b`.
  EXPECT_EQ(FontEntries(NamedStyle("A{b}c;d\\e"), Scheme(0)),
            "{\\f1\\fswiss\\fcharset0 A\\{b\\}c\\'3bd\\\\e;}");
  // A mapped name is escaped in the same way, control characters included, so it cannot close the
  // entry or start a new group.
  std::vector<FontListEntry> custom = {Mapping("F", "x}{\\rtf1;\x01")};
  EXPECT_EQ(FontEntries(NamedStyle("F"), Scheme(0, nullptr, custom.data())),
            "{\\f1\\fswiss\\fcharset0 x\\}\\{\\\\rtf1\\'3b\\'01;}");
  // A Type0 name of escapes is written as it is, also when a scheme hands it back.
  CFontStyle type0 = NamedStyle("", STYLE_FIXED_PITCH, FONT_TYPE0);
  // Each 16-bit unit of a Type0 name is written as one `\'` escape of that value, for example
  // u0082 as `\'82`.
  type0.PdfName = CWideString(u"\u0082\u006C");
  EXPECT_EQ(FontEntries(type0, Scheme(0)), "{\\f1\\fnil\\fcharset0 \\'82\\'6c;}");
  EXPECT_EQ(FontEntries(type0, Scheme(1)), "{\\f1\\fnil\\fcharset0 \\'82\\'6c;}");
}

TEST(RTFHeader, LongestNamesStayWhole) {
  // 255 escapes do not fit a font list entry; the entry keeps 63 whole ones.
  CFontStyle type0 = NamedStyle("", STYLE_FIXED_PITCH, FONT_TYPE0);
  // The name is 255 units of é, which is 1020 characters once escaped.
  type0.PdfName = CWideString(std::u16string(255, u'\u00E9').c_str());
  std::string escapes;
  for (int i = 0; i < 255; ++i) escapes += "\\'e9";
  // With no mapping the full name is written: 255 escapes of 4 characters.
  EXPECT_EQ(FontEntries(type0, Scheme(0)), "{\\f1\\fnil\\fcharset0 " + escapes + ";}");
  // Scheme 1 sends the name through a font list entry, which keeps 63 whole escapes (252
  // characters) and never splits one.
  EXPECT_EQ(FontEntries(type0, Scheme(1)),
            "{\\f1\\fnil\\fcharset0 " + escapes.substr(0, 252) + ";}");
  std::string alternating;
  for (int i = 0; i < 128; ++i) alternating += "aB";
  const std::string spaced = FontEntries(NamedStyle(alternating.c_str()), Scheme(0));
  // Only the length is checked. The 256-character name of alternating case comes out as 255 + 127
  // characters between the entry's fixed parts.
  EXPECT_EQ(spaced.size(), std::string("{\\f1\\fswiss\\fcharset0 ;}").size() + 255 + 127);
}
