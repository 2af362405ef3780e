/*
 * Checks what the RTF writer puts out for paragraphs, runs, tables and pictures, and how it builds
 * its font and colour tables. `Item` writes an item inside a document of that item alone, checks
 * that document's structure, and returns only the item's own output. Settings come from
 * `AllFormatBits` or from all-zero settings, which turn off the character and paragraph format
 * bits. The font and colour tables are collected from the item list before anything is written,
 * and each test's expected indices follow from the order in which styles and colours are
 * registered.
 */
#include <gtest/gtest.h>

#include <string>

#include "filters/RTFWriter.h"
#include "tests/filters/RtfFixtures.h"
#include "tests/support/RtfStructure.h"
#include "tests/win/AnsiSetting.h"

namespace {

// What one item writes, after checking that the item alone makes a sound document.
std::string Item(CContentElement& item, const RTFExportPrefs& prefs = AllFormatBits()) {
  // An item's output is not a document by itself, so the structure is checked on a full document
  // holding it.
  EXPECT_EQ(CheckRtfStructure(WriteRtfDocument({&item}, prefs)), "");
  return WriteRtfItem(item, prefs);
}

std::string Hello(const RTFExportPrefs& prefs, float scale = 1.0f) {
  auto paragraph = StyledParagraph(u"Hello", NamedStyle("Helvetica"));
  // The run scale turns into `\charscalex` as a percentage.
  paragraph->Runs[0]->Scale = scale;
  return Item(*paragraph, prefs);
}

}  // namespace

TEST(RTFWriter, HelloParagraph) {
  // Colour 1 is the paragraph's white shading, registered first; black is colour 2.
  EXPECT_EQ(Hello(AllFormatBits()), "{\\pard{\\plain\\f1\\fs20\\cf2 Hello\\par}}");
  RTFExportPrefs none = AllFormatBits();
  none.CharFormat = 0;
  // With no character bits the font, size and colour go, but a scale other than 1 is still
  // written: 0.8 becomes `\charscalex80`.
  EXPECT_EQ(Hello(none), "{\\pard{\\plain Hello\\par}}");
  EXPECT_EQ(Hello(none, 0.8f), "{\\pard{\\plain\\charscalex80 Hello\\par}}");
}

TEST(RTFWriter, WholeDocumentOfOneParagraph) {
  auto paragraph = StyledParagraph(u"Hello", NamedStyle("Helvetica"));
  // The header holds font 0 (Times New Roman on 1252), then the run's font. The colour table
  // starts with an empty entry before white and black. The trailer adds an empty paragraph and
  // closes the document.
  EXPECT_EQ(WriteRtfDocument({paragraph.get()}, AllFormatBits()),
            "{\\rtf\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
            "{\\f1\\fswiss\\fcharset0 "
            "Helvetica;}}{\\colortbl;\\red255\\green255\\blue255;\\red0\\green0\\blue0;}"
            "{\\pard{\\plain\\f1\\fs20\\cf2 Hello\\par}}{\\par}}");
}

TEST(RTFWriter, ParagraphFormat) {
  auto paragraph = StyledParagraph(u"Hi", NamedStyle("Helvetica"));
  paragraph->Alignment = ALIGN_CENTER;
  paragraph->FirstIndent = -0.25f;
  paragraph->LeftIndent = 0.5f;
  paragraph->RightIndent = 0.125f;
  paragraph->SpaceBefore = 0.1f;
  paragraph->SpaceAfter = 0.05f;
  paragraph->LineSpacing = 1.5f;
  paragraph->Label = "1.";
  paragraph->AddTabStop(2, TAB_DECIMAL, LEADER_UNDERLINE);
  paragraph->AddTabStop(3, ALIGN_RIGHT, LEADER_DOT);
  paragraph->Shading = 0x00FF00;
  // Inches become twips at 1440 per inch: 0.5 → 720, 0.125 → 180, 0.1 → 144, 0.05 → 72, tab stops
  // at 2 and 3 → 2880 and 4320. A line spacing of 1.5 becomes `\sl360\slmult1`. The label gets a
  // stop at the left indent (720) and a tab group after it, and the green shading is colour 1.
  EXPECT_EQ(
      Item(*paragraph),
      "{\\pard\\qc\\fi-359\\li720\\ri180\\sb144\\sa72\\sl360\\slmult1\\tx720\\tqdec\\tlul\\tx2880"
      "\\tqr\\tldot\\tx4320\\shading0\\cfpat0\\cbpat1{\\plain 1.}{\\plain\\tab "
      "}{\\plain\\f1\\fs20\\cf2 Hi\\par}}");
  // Without the paragraph bits only the label's stop and the tab stops stay; without colours no
  // shading.
  RTFExportPrefs prefs{};
  // All-zero settings: no paragraph or character bits are set.
  EXPECT_EQ(Item(*paragraph, prefs),
            "{\\pard\\tx720\\tqdec\\tlul\\tx2880\\tqr\\tldot\\tx4320{\\plain 1.}{\\plain\\tab "
            "}{\\plain Hi\\par}}");
}

TEST(RTFWriter, RunFormats) {
  struct Case {
    const char* name;
    unsigned styleFlags;
    std::uint32_t runFlags;
    ColorRef back;
    std::int32_t charFormat;
    const char* expected;
  };
  // -1 turns on every character bit. `~kCharBoldItalic` drops only bold and italic. Size and font
  // alone drop both scripts and the colour. The blue background is colour 3, after white and
  // black.
  const Case cases[] = {
      {"bold italic", STYLE_BOLD | STYLE_ITALIC, 0, kNoColor, -1,
       "{\\pard{\\plain\\b\\i\\f1\\fs20\\cf2 x\\par}}"},
      {"bold italic off", STYLE_BOLD | STYLE_ITALIC, 0, kNoColor, ~kCharBoldItalic,
       "{\\pard{\\plain\\f1\\fs20\\cf2 x\\par}}"},
      {"superscript", 0, RUN_SUPERSCRIPT, kNoColor, -1,
       "{\\pard{\\plain\\f1\\fs20\\super\\cf2 x\\par}}"},
      {"subscript", 0, RUN_SUBSCRIPT, kNoColor, -1, "{\\pard{\\plain\\f1\\fs20\\sub\\cf2 x\\par}}"},
      {"scripts off", 0, RUN_SUPERSCRIPT | RUN_SUBSCRIPT, kNoColor, kCharSize | kCharFont,
       "{\\pard{\\plain\\f1\\fs20 x\\par}}"},
      {"background", 0, 0, 0x0000FF, -1,
       "{\\pard{\\plain\\f1\\fs20\\cf2\\chshdng0\\chcfpat0\\chcbpat3 x\\par}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto paragraph = StyledParagraph(
        u"x", NamedStyle("Helvetica", STYLE_SCRIPT_CODE_PAGE | c.styleFlags), c.runFlags);
    paragraph->Runs[0]->BackColor = c.back;
    RTFExportPrefs prefs = AllFormatBits();
    prefs.CharFormat = c.charFormat;
    EXPECT_EQ(Item(*paragraph, prefs), c.expected);
  }
}

TEST(RTFWriter, RunsWithoutFontNameOrFormat) {
  auto paragraph = StyledParagraph(u"b", NamedStyle(""));
  paragraph->Text = CWideString(u"ab");
  // Text before the first run's start is written in its own unformatted group. A style with an
  // empty name gets no `\f`.
  paragraph->Runs[0]->Start = 1;  // "a" comes before the first run, unformatted
  EXPECT_EQ(Item(*paragraph), "{\\pard{\\plain a}{\\plain\\fs20\\cf2 b\\par}}");
  CContentParagraph empty;
  // A paragraph with no text or runs still writes a plain group that ends the paragraph.
  EXPECT_EQ(Item(empty), "{\\pard{\\plain \\par}}");
}

TEST(RTFWriter, Fractions) {
  auto half = StyledParagraph(u"1/2", NamedStyle("Helvetica"), RUN_FRACTION);
  // The numerator is raised, the slash set back to normal and the denominator lowered.
  EXPECT_EQ(Item(*half), "{\\pard{\\plain\\f1\\fs20\\cf2 \\super 1\\nosupersub /\\sub 2\\par}}");
  // A fraction run without '/' keeps its text.
  auto twelve = StyledParagraph(u"12", NamedStyle("Helvetica"), RUN_FRACTION);
  EXPECT_EQ(Item(*twelve), "{\\pard{\\plain\\f1\\fs20\\cf2 12\\par}}");
}

TEST(RTFWriter, TextEscapesByCodePage) {
  CFontStyle western = NamedStyle("Helvetica");
  CFontStyle japanese = NamedStyle("MS-Mincho");
  japanese.ScriptIndex = 14;
  struct Case {
    const char* name;
    const CFontStyle& style;
    std::u16string text;
    const char* escaped;
  };
  // In 1252, backslashes and braces are escaped, a tab becomes `\tab`, and é and control
  // characters become escapes, while 0x7F is written raw. The "fi" ligature becomes two letters.
  // In 932 every byte, ASCII included, is written as a `\'` escape.
  const Case cases[] = {
      {"1252", western, u"a\\{b}\t\u00E9\u0001~\u007F", "a\\\\\\{b\\}\\tab \\'e9\\'01~\x7F"},
      {"1252 ligature", western, u"\uFB01n", "fin"},
      {"932", japanese, u"A{\t\u65E5\uFE35", "\\'41\\'7b\\tab \\'93\\'fa\\'28"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto paragraph = StyledParagraph(c.text, c.style);
    // All-zero settings keep formatting out, so only the escaped text differs between cases.
    RTFExportPrefs prefs{};
    EXPECT_EQ(Item(*paragraph, prefs), std::string("{\\pard{\\plain ") + c.escaped + "\\par}}");
  }
}

TEST(RTFWriter, RunCodePagesOnAJapaneseSystem) {
  AnsiSetting japanese("932");
  RTFExportPrefs prefs{};
  // A style converted with 1252 is escaped as Western text; an unformatted run takes the system's.
  auto western = StyledParagraph(u"Ab\u00E9", NamedStyle("Arial", 0));
  EXPECT_EQ(Item(*western, prefs), "{\\pard{\\plain Ab\\'e9\\par}}");
  CContentParagraph plain;
  plain.Text = CWideString(u"A\u65E5");
  // A paragraph without runs uses the system's code page 932, so every byte is escaped.
  EXPECT_EQ(Item(plain, prefs), "{\\pard{\\plain \\'41\\'93\\'fa\\par}}");
}

TEST(RTFWriter, UsableCodePages) {
  // 1 and 2 are accepted along with the real code pages. 0, negative values, 3 and unknown pages
  // are not.
  for (int codePage : {1, 2, 1252, 932, 1250, 936, 949, 950})
    EXPECT_TRUE(IsUsableCodePage(codePage)) << codePage;
  for (int codePage : {0, -1, 3, 99999}) EXPECT_FALSE(IsUsableCodePage(codePage)) << codePage;
}

TEST(RTFWriter, TableWithAHorizontalMerge) {
  CContentTable table;
  // Asking for cell (1, 1) makes the table two rows by two columns.
  table.GetCell(1, 1);
  table.SetColumnWidth(0, 72);
  // `\cellx` is the cell's right edge in twips, at 20 per unit: 72 → 1440, and 72 + 36.2 = 108.2 →
  // 2164.
  table.SetColumnWidth(1, 36.2f);
  CContentParagraph merged;
  merged.Text = "AB";
  // The merge puts its text in the first cell, marked `\clmgf`, and leaves the second one empty
  // with `\clmrg`.
  ASSERT_TRUE(table.MergeCells({0, 0}, {0, 1}, &merged));
  table.GetCell(1, 0)->Text = "c";
  table.GetCell(1, 1)->Text = "d";
  table.GetCell(1, 1)->CellShading = 0x0000FF;
  EXPECT_EQ(Item(table),
            "{\\trowd\\trgap0\\clmgf\\cellx1440 \\clmrg\\cellx2164 "
            "\\pard\\intbl\\plain AB\\cell\\pard\\intbl\\plain \\cell\\row"
            "\\trowd\\trgap0\\cellx1440 \\clshdng0\\clcfpat0\\clcbpat2\\cellx2164 "
            "\\pard\\intbl\\plain c\\cell\\pard\\intbl\\plain d\\cell\\row}");
}

TEST(RTFWriter, CellWithLabelAndRuns) {
  CContentTable table;
  CContentTableCell& cell = *table.GetCell(0, 0);
  AddRun(cell, u"x", 0, NamedStyle("Helvetica"));
  cell.Label = "-";
  // A width of 10 is 200 twips.
  table.SetColumnWidth(0, 10);
  RTFExportPrefs prefs{};
  EXPECT_EQ(
      Item(table, prefs),
      "{\\trowd\\trgap0\\cellx200 \\pard\\intbl\\tx0\\plain -{\\plain\\tab }\\plain x\\cell\\row}");
}

TEST(RTFTables, EqualStylesShareAnIndex) {
  auto paragraph = StyledParagraph(u"a", NamedStyle("Helvetica"));
  AddRun(*paragraph, u"b", 0, NamedStyle("Helvetica"));
  AddRun(*paragraph, u"c", 0, NamedStyle("Courier", STYLE_SCRIPT_CODE_PAGE | STYLE_FIXED_PITCH));
  CItemList list;
  // A null entry in the list is skipped while the tables are collected.
  list.AddTail(nullptr);
  list.AddTail(paragraph.get());
  RTFTables tables;
  RTFCollectTables(tables, list);
  // Two equal Helvetica styles share index 1, and Courier takes 2. A style that was never
  // collected finds 0.
  EXPECT_EQ(tables.fontCount, 2);
  EXPECT_EQ(tables.FindFont(NamedStyle("Helvetica")), 1);
  EXPECT_EQ(tables.FindFont(NamedStyle("Courier", STYLE_SCRIPT_CODE_PAGE | STYLE_FIXED_PITCH)), 2);
  EXPECT_EQ(tables.FindFont(NamedStyle("Times")), 0);
}

TEST(RTFTables, TheLastColourIsReplacedWhenFull) {
  CContentParagraph paragraph;
  // With the white shading, 1024 colours compete for a table that ends at index 1023.
  for (ColorRef color = 1; color <= 1023; ++color) {
    AddRun(paragraph, u"x", 0, NamedStyle("Helvetica"));
    paragraph.Runs.back()->TextColor = color;
  }
  CItemList list;
  list.AddTail(&paragraph);
  auto tables = std::make_unique<RTFTables>();
  RTFCollectTables(*tables, list);
  // White (the shading) is colour 1, colours 1..1022 fill 2..1023, and colour 1023 takes the last
  // place.
  EXPECT_EQ(tables->colorCount, 1023);
  // Once the table is full, each new colour replaces the last entry, so 1022 is dropped and 1023
  // stays.
  EXPECT_EQ(tables->colors[1023], 1023u);
  EXPECT_EQ(tables->FindColor(1022), 0);
  COutputStream stream;
  RTFWriteElement(*tables, &paragraph, &stream, AllFormatBits());
  const std::string rtf(stream.GetBytes());
  // Colour 1021 sits at index 1022. The run of colour 1022, no longer found, is written with no
  // `\cf`.
  EXPECT_NE(rtf.find("{\\plain\\f1\\cf1022 x}"), std::string::npos);  // colour 1021
  EXPECT_NE(rtf.find("{\\plain\\f1 x}{\\plain\\f1\\cf1023 x\\par}}"), std::string::npos);
}

TEST(RTFWriter, NullStreamOrItemWritesNothing) {
  RTFTables tables;
  auto paragraph = Paragraph(u"a");
  COutputStream stream;
  // A null item or a null stream writes nothing, and the header and trailer write nothing without
  // a stream.
  RTFWriteElement(tables, nullptr, &stream, AllFormatBits());
  RTFWriteElement(tables, paragraph.get(), nullptr, AllFormatBits());
  RTFWriteHeader(tables, nullptr, AllFormatBits());
  RTFWriteTrailer(tables, nullptr);
  EXPECT_EQ(stream.GetSize(), 0u);
}
