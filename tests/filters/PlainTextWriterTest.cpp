/*
 * Tests the plain-text writer one feature at a time through the ANSI stream: tab stops turned into
 * character columns with leaders, labels, superscripts and fractions, code pages per run, table
 * delimiters and qualifiers, merged cells, and image placeholders. The last two tests check the
 * OEM and UTF-16 streams and that nothing is written without an item or a stream.
 */
#include <gtest/gtest.h>

#include <string>

#include "filters/ParagraphText.h"
#include "filters/PlainTextWriter.h"
#include "tests/filters/ContentFixtures.h"
#include "tests/win/AnsiSetting.h"

namespace {

// Only the ANSI stream is passed; the OEM and UTF-16 streams are null, and code page 1252 is the
// default.
std::string Ansi(const CContentElement& item, const ASCIIExportPrefs& prefs = DefaultTextPrefs(),
                 CodePage codePage = 1252) {
  COutputStream ansi;
  WriteElementText(codePage, &item, &ansi, nullptr, nullptr, prefs);
  return std::string(ansi.GetBytes());
}

std::unique_ptr<CContentParagraph> Tabbed(const std::u16string& text, int charsPerInch,
                                          std::initializer_list<ContentTabStop> stops) {
  auto paragraph = Paragraph(text);
  paragraph->CharsPerInch = charsPerInch;
  for (const ContentTabStop& stop : stops)
    paragraph->AddTabStop(stop.Position, stop.Alignment, stop.Leader);
  return paragraph;
}

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

}  // namespace

TEST(PlainTextWriter, TabsBecomeLeadersInCharacterColumns) {
  struct Case {
    const char* name;
    std::unique_ptr<CContentParagraph> paragraph;
    std::string text;
  };
  // At 10 characters per inch a stop at n inches is column 10n, so in "leaders" the hyphens fill
  // "ab" out to column 10 and the underscores fill to 20. The unknown leader 7 falls back to
  // blanks up to 30. A right stop at 2 inches makes "123" end at column 20, so it starts at 17
  // after 12 blanks. A centre stop drops the tab, and an overfull field, a stop behind the column
  // or a tab past the last stop gets a single space.
  Case cases[] = {
      {"no chars per inch",
       Tabbed(u"a\tb\tc", 0, {{1, ALIGN_LEFT, LEADER_NONE}, {2, ALIGN_LEFT, LEADER_DOT}}),
       "a     b.....c"},
      {"leaders",
       Tabbed(u"ab\tc\td\te", 10, {{1, 0, LEADER_HYPHEN}, {2, 0, LEADER_UNDERLINE}, {3, 0, 7}}),
       "ab--------c_________d" + Blanks(9) + "e"},
      {"right stop", Tabbed(u"12345\t123", 10, {{2, ALIGN_RIGHT, LEADER_NONE}}),
       "12345" + Blanks(12) + "123"},
      {"right stop ended by a tab",
       Tabbed(u"a\tbb\tc", 10, {{1, ALIGN_RIGHT, LEADER_DOT}, {2, ALIGN_LEFT, LEADER_NONE}}),
       "a.......bb" + Blanks(10) + "c"},
      {"right field overfull", Tabbed(u"a\tbcdef", 10, {{0.3f, ALIGN_RIGHT, LEADER_NONE}}),
       "a bcdef"},
      {"stop behind the column", Tabbed(u"abcdefghij\tx", 10, {{0.5f, ALIGN_LEFT, LEADER_NONE}}),
       "abcdefghij x"},
      {"centre stop", Tabbed(u"a\tb", 10, {{1, ALIGN_CENTER, LEADER_DOT}}), "ab"},
      {"tab beyond the stops", Tabbed(u"a\tb\tc", 10, {{1, ALIGN_LEFT, LEADER_DOT}}),
       "a.........b c"},
      {"huge estimate", Tabbed(u"a\tb", 1000000, {{100, ALIGN_LEFT, LEADER_NONE}}),
       "a" + Blanks(kMaxTabFill) + "b"},
  };
  // Every paragraph ends in CRLF.
  for (Case& c : cases) EXPECT_EQ(Ansi(*c.paragraph), c.text + "\r\n") << c.name;
}

TEST(PlainTextWriter, OnlyTheFirst256StopsAreUsed) {
  auto paragraph = Paragraph(u"a" + std::u16string(258, u'\t') + u"b");
  for (int i = 0; i < 300; ++i)
    paragraph->AddTabStop(static_cast<float>(i), ALIGN_LEFT, LEADER_NONE);
  // With 300 stops and 258 tabs, the fill is what the first 256 stops alone give.
  EXPECT_EQ(Ansi(*paragraph), "a" + Blanks(256 * 5) + "b\r\n");
}

TEST(PlainTextWriter, LabelStandsBeforeTheColumnsAndSpaceAfterAddsALine) {
  auto paragraph = Tabbed(u"a\tb", 10, {{1, ALIGN_LEFT, LEADER_NONE}});
  paragraph->Label = u"1.";
  paragraph->SpaceAfter = 0.1f;
  // The columns count from the text after the label, so b still stands 10 columns past a;
  // SpaceAfter adds a second CRLF.
  EXPECT_EQ(Ansi(*paragraph), "1. a" + Blanks(9) + "b\r\n\r\n");
}

// Qualifier 1 gives parentheses, 2 brackets and 3 braces, while 0 gives only a space. A
// superscript of blanks vanishes, and no extra space goes in when the text before already ends in
// one. Superscript together with subscript, fractions and subscripts are written plain, trimmed of
// blanks.
TEST(PlainTextWriter, SuperscriptsFractionsAndSubscriptsAreRewritten) {
  struct Case {
    std::u16string before;
    std::u16string run;
    std::uint32_t flags;
    int superQualifier;
    int spaceBeforeSuper;
    const char* text;
  } cases[] = {
      {u"x", u"2", RUN_SUPERSCRIPT, 1, 1, "x (2)"},
      {u"x", u" (2) ", RUN_SUPERSCRIPT, 1, 1, "x (2)"},
      {u"x ", u"2", RUN_SUPERSCRIPT, 1, 1, "x (2)"},
      {u"x", u"   ", RUN_SUPERSCRIPT, 1, 1, "x"},
      {u"x", u"2", RUN_SUPERSCRIPT, 0, 1, "x 2"},
      {u"x", u"2", RUN_SUPERSCRIPT, 2, 0, "x[2]"},
      {u"x", u"2", RUN_SUPERSCRIPT, 3, 0, "x{2}"},
      {u"x", u"2", RUN_SUPERSCRIPT | RUN_SUBSCRIPT, 9, 0, "x2"},
      {u"3", u" 1/2 ", RUN_FRACTION | RUN_SUPERSCRIPT, 1, 1, "3 1/2"},
      {u"3 ", u"1/2", RUN_FRACTION, 1, 1, "3 1/2"},
      {u"H", u" 2 ", RUN_SUBSCRIPT, 1, 1, "H2"},
  };
  for (const Case& c : cases) {
    auto paragraph = Paragraph(c.before);
    AddRun(*paragraph, c.run, c.flags);
    ASCIIExportPrefs prefs = DefaultTextPrefs();
    prefs.SuperQualifier = c.superQualifier;
    prefs.SpaceBeforeSuper = c.spaceBeforeSuper;
    EXPECT_EQ(Ansi(*paragraph, prefs), std::string(c.text) + "\r\n")
        << std::string(c.run.begin(), c.run.end()) << " flags " << c.flags;
  }
}

TEST(PlainTextWriter, RunsConvertWithTheirStylesCodePage) {
  CFontStyle symbol = TextStyle();
  symbol.ScriptIndex = 2;
  auto paragraph = std::make_unique<CContentParagraph>();
  AddRun(*paragraph, u"\uFB01 caf\u00E9\t", 0, TextStyle(false));  // 1252 with its ligatures
  AddRun(*paragraph, u"\u3042\uFE35", 0);                          // the system code page, 932
  AddRun(*paragraph, u"\u03B1", 0, symbol);                        // Symbol codes
  paragraph->CharsPerInch = 10;
  // The stop is column 10: the 1252 run gives 7 columns, with the ligature as two letters and the
  // accented letter as one, so 3 dots follow.
  paragraph->AddTabStop(1, ALIGN_LEFT, LEADER_DOT);
  // 0xE9 is a lead byte in 932, yet the TAB after it is kept and the column count is right.
  EXPECT_EQ(Ansi(*paragraph, DefaultTextPrefs(), 932), "fi caf\xE9...\x82\xA0(a\r\n");
}

TEST(PlainTextWriter, TableRowsUseTheDelimiterAndQualifiers) {
  CContentTable table;
  table.GetCell(0, 0)->Text = "1,5";
  table.GetCell(0, 1)->Text = "x";
  table.GetCell(0, 2)->Text = "a;b c";
  // Row 1 has a cell but no text anywhere; it is expected as a bare CRLF line, with no delimiters.
  table.GetCell(1, 2);
  table.GetCell(2, 0)->Text = "a";
  table.GetCell(2, 2)->Text = "b";
  struct Case {
    int delimiter;
    int qualifier;
    const char* text;
  } cases[] = {
      {1, 0, "\"1,5\",x,a;b c\r\n\r\na,,b\r\n"}, {1, 1, "\"1,5\",x,a;b c\r\n\r\na,,b\r\n"},
      {1, 2, "'1,5',x,a;b c\r\n\r\na,,b\r\n"},   {1, 3, "{1,5},x,a;b c\r\n\r\na,,b\r\n"},
      {1, 4, "[1,5],x,a;b c\r\n\r\na,,b\r\n"},   {1, 5, "(1,5),x,a;b c\r\n\r\na,,b\r\n"},
      {0, 4, "1,5\tx\ta;b c\r\n\r\na\t\tb\r\n"}, {2, 4, "1,5 x [a;b c]\r\n\r\na  b\r\n"},
      {3, 4, "1,5;x;[a;b c]\r\n\r\na;;b\r\n"},   {7, 4, "1,5\tx\ta;b c\r\n\r\na\t\tb\r\n"},
  };
  for (const Case& c : cases) {
    ASCIIExportPrefs prefs = DefaultTextPrefs();
    prefs.TableDelimiter = c.delimiter;
    prefs.TableQualifier = c.qualifier;
    EXPECT_EQ(Ansi(table, prefs), c.text)
        << "delimiter " << c.delimiter << " qualifier " << c.qualifier;
  }
}

TEST(PlainTextWriter, MergedCellsSpreadTheirWordsOverTheirColumns) {
  CContentTable table;
  table.GetCell(0, 0)->Text = "12345";
  table.GetCell(0, 1)->Text = "123";
  table.GetCell(0, 2)->Text = "1";
  CContentParagraph content;
  auto merge = [&](int row, int first, int last, const char* text) {
    content.Text = text;
    ASSERT_TRUE(table.MergeCells({row, first}, {row, last}, &content));
  };
  // Row 0 gives the column widths 5, 3 and 1, which decide how the merged text is cut into fields.
  merge(1, 0, 1, "aa bb cc dd");
  merge(2, 0, 1, "Total123");
  merge(3, 0, 2, "word");
  merge(4, 0, 2, "two words");
  table.GetCell(5, 0)->Text = "x";
  merge(5, 1, 2, "1,5");
  ASCIIExportPrefs prefs = DefaultTextPrefs();
  prefs.TableDelimiter = 1;
  // "Total123" is cut at 5 characters without a space, "word" alone lands in the middle column,
  // and the merged "1,5" is still quoted.
  EXPECT_EQ(Ansi(table, prefs),
            "12345,123,1\r\naa bb,cc dd,\r\nTotal,123,\r\n,word,\r\ntwo,words,\r\nx,\"1,5\",\r\n");
}

// Images 0 and 2 write nothing; 1 writes the placeholder text, or an empty line before any text is
// set.
TEST(PlainTextWriter, ImagesWriteTheirPlaceholderWhenAsked) {
  CContentImage image(1, 1);
  ASCIIExportPrefs prefs = DefaultTextPrefs();
  EXPECT_EQ(Ansi(image, prefs), "");
  prefs.Images = 1;
  EXPECT_EQ(Ansi(image, prefs), "\r\n");
  SetImageText(prefs, "[picture]");
  EXPECT_EQ(Ansi(image, prefs), "[picture]\r\n");
  prefs.Images = 2;
  EXPECT_EQ(Ansi(image, prefs), "");
}

TEST(PlainTextWriter, OemAndUnicodeStreamsFollowTheAnsiText) {
  auto paragraph = Paragraph(u"\u00A6\u00F8\u2022\u00E9");
  COutputStream ansi, oem, unicode;
  WriteElementText(1252, paragraph.get(), &ansi, &oem, &unicode, DefaultTextPrefs());
  EXPECT_EQ(ansi.GetBytes(), "\xA6\xF8\x95\xE9\r\n");
  EXPECT_EQ(oem.GetBytes(), "\x7C\xED\xF9\x82\r\n");
  EXPECT_EQ(unicode.GetBytes(), std::string("\xA6\0\xF8\0\x22\x20\xE9\0\r\0\n\0", 12));

  // Under 932 the OEM code page is the ANSI one: no fix-ups.
  AnsiSetting japanese("932");
  // In the expected OEM bytes, the hiragana takes two bytes and the half-width katakana one.
  auto kana = Paragraph(u"\u3042\uFF71");
  COutputStream oem932;
  WriteElementText(932, kana.get(), nullptr, &oem932, nullptr, DefaultTextPrefs());
  EXPECT_EQ(oem932.GetBytes(), "\x82\xA0\xB1\r\n");
}

TEST(PlainTextWriter, NothingIsWrittenWithoutAnItemOrAStream) {
  auto paragraph = Paragraph(u"text");
  COutputStream ansi;
  WriteElementText(1252, nullptr, &ansi, nullptr, nullptr, DefaultTextPrefs());
  WriteElementText(1252, paragraph.get(), nullptr, nullptr, nullptr, DefaultTextPrefs());
  CContentElement other;
  // A plain element is neither paragraph, table nor image, so like the null item and the missing
  // streams it adds nothing.
  WriteElementText(1252, &other, &ansi, nullptr, nullptr, DefaultTextPrefs());
  EXPECT_EQ(ansi.GetSize(), 0u);
}
