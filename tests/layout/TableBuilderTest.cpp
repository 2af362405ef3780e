/*
 * Tests BuildTableFromZone, which turns a zone's phrases into one CContentTable. Columns come from
 * phrase positions, with a row per text line and rows for rules and wide vertical gaps. Text
 * crossing columns makes merged cells, and empty columns are removed. Build runs it on a
 * PhraseFixture, expects one table element or none, runs ExpectInvariants, and keeps fixture and
 * output alive so the returned pointer stays usable. DumpTable reduces a table to widths and
 * visible cell texts, so most cases compare as one string.
 */
#include <gtest/gtest.h>

#include <string>

#include "layout/ColumnSeparators.h"
#include "layout/ContentTable.h"
#include "layout/TableBuilder.h"
#include "tests/support/ContentTableInvariants.h"
#include "tests/support/ParagraphDump.h"
#include "tests/support/PhraseFixture.h"

namespace {

// Width unit 0.5: at size 10 a character is 5 points wide.
constexpr const char* kStyles = R"~(
style 1 F1 2 0 0.5 0 1
style 2 F2 2 0x1 0.5 0 1
)~";

// A table as text: the column widths, then one line per row with each visible cell once, where it
// starts: its text, "*n" when it spans n columns and the cell shading when it has one.
std::string DumpTable(const CContentTable& table) {
  std::string out = "widths";
  for (float width : table.ColumnWidths) out += " " + paragraph_dump::Number(width);
  out += "\n";
  for (int r = 0; r < table.GetRowCount(); ++r) {
    out += "row";
    for (int c = 0; c < table.GetColumnCount(); ++c) {
      const CContentTableCell* cell = table.PeekVisibleCell(r, c);
      // A cell spanning columns is the visible cell of each column it covers, so it prints only at
      // its first column.
      if (c > 0 && table.PeekVisibleCell(r, c - 1) == cell) continue;
      out += " " + QuotedUnits(cell->Text);
      if (cell->GetColumnSpan() > 1) out += "*" + std::to_string(cell->GetColumnSpan());
      // The colour comes from GetCellShading, which the merged-cell test shows can differ from the
      // cell's Shading field.
      if (cell->GetCellShading() != kNoColor)
        out += "#" + paragraph_dump::Colour(cell->GetCellShading());
    }
    out += "\n";
  }
  return out;
}

// A cell's paragraph dump: the paragraph line every cell shares, then the given lines.
std::string Cell(const char* lines) {
  return std::string(
             "paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 "
             "runs-on=0\n") +
         lines;
}

class TableBuilderTest : public ::testing::Test {
 protected:
  // Builds the fixture's table, checks what every table must hold and answers it (null for none).
  const CContentTable* Build(const std::string& phrases) {
    fixture_ = std::make_unique<PhraseFixture>(std::string(kStyles) + phrases);
    // Replacing output_ destroys the previous list, so a table pointer from an earlier Build is
    // not used after the next one.
    output_ = std::make_unique<COwningItemList>();
    EXPECT_EQ(BuildTableFromZone(fixture_->Elements(), *output_), 1);
    // The zone's element list is expected to hold exactly as many elements as there are phrases
    // once the builder is done.
    EXPECT_EQ(fixture_->Elements().GetCount(), fixture_->PhraseCount());
    // An empty output means no table; anything else must be a single CONTENT_TABLE element.
    if (output_->IsEmpty()) return nullptr;
    EXPECT_EQ(output_->GetCount(), 1);
    const auto* item = static_cast<const CContentElement*>(output_->GetHead());
    EXPECT_EQ(item->GetKind(), CONTENT_TABLE);
    const auto* table = static_cast<const CContentTable*>(item);
    ExpectInvariants(*table);
    EXPECT_EQ(static_cast<int>(table->ColumnWidths.size()), table->GetColumnCount());
    return table;
  }

  std::string Dump(const std::string& phrases) {
    const CContentTable* table = Build(phrases);
    return table != nullptr ? DumpTable(*table) : "none\n";
  }

  std::unique_ptr<PhraseFixture> fixture_;
  std::unique_ptr<COwningItemList> output_;
};

TEST_F(TableBuilderTest, NothingToBuild) { EXPECT_EQ(Build(""), nullptr); }

struct TableCase {
  const char* name;
  const char* phrases;
  const char* expected;
};

TEST_F(TableBuilderTest, Grids) {
  // The unruled case sets the base: three text lines in two columns. The ruled case adds an
  // underscore line and a dash line, each kept as a row of empty cells, so the rules neither join
  // the text nor add a column. A phrase crossing a column boundary merges cells. The heading from
  // 72 to 162 reaches the column at 150, two headings sharing the middle column cover all three,
  // and X and Y each overlapping two columns give one cell "P X Y", left to right.
  const TableCase cases[] = {
      {"unruled grid: the outer boundaries lie 5 t outside the text", R"~(
72 700 92 710 text 0 1 10 000000 FFFFFF "Name"
150 700 165 710 text 0 1 10 000000 FFFFFF "Qty"
72 686 102 696 text 0 1 10 000000 FFFFFF "Apples"
150 686 160 696 text 0 1 10 000000 FFFFFF "12"
72 672 97 682 text 0 1 10 000000 FFFFFF "Pears"
150 672 155 682 text 0 1 10 000000 FFFFFF "7"
)~",
       R"~(widths 79 64
row "Name" "Qty"
row "Apples" "12"
row "Pears" "7"
)~"},
      {"ruled grid: rules between the rows stay out of the text and the columns", R"~(
72 700 92 710 text 0 1 10 000000 FFFFFF "Name"
150 700 165 710 text 0 1 10 000000 FFFFFF "Qty"
72 688 165 698 underscore 0 1 10 000000 FFFFFF "___________________"
72 676 102 686 text 0 1 10 000000 FFFFFF "Apples"
150 676 160 686 text 0 1 10 000000 FFFFFF "12"
72 664 165 674 dash 0 1 10 000000 FFFFFF "-------------------"
72 652 97 662 text 0 1 10 000000 FFFFFF "Pears"
150 652 155 662 text 0 1 10 000000 FFFFFF "7"
)~",
       R"~(widths 79 64
row "Name" "Qty"
row "" ""
row "Apples" "12"
row "" ""
row "Pears" "7"
)~"},
      {"a right-aligned numeric column and a ragged right column", R"~(
72 700 92 710 text 0 1 10 000000 FFFFFF "Rent"
165 700 200 710 text 0 1 10 000000 FFFFFF "1234.50"
240 700 300 710 text 0 1 10 000000 FFFFFF "paid in March"
72 686 102 696 text 0 1 10 000000 FFFFFF "Coffee"
180 686 200 696 text 0 1 10 000000 FFFFFF "7.25"
240 686 265 696 text 0 1 10 000000 FFFFFF "daily"
72 672 97 682 text 0 1 10 000000 FFFFFF "Lunch"
175 672 200 682 text 0 1 10 000000 FFFFFF "18.00"
240 672 320 682 text 0 1 10 000000 FFFFFF "with the whole team"
)~",
       R"~(widths 86 87 125
row "Rent" "1234.50" "paid in March"
row "Coffee" "7.25" "daily"
row "Lunch" "18.00" "with the whole team"
)~"},
      {"a heading across both columns becomes one merged cell", R"~(
72 700 162 712 text 0 2 12 000000 FFFFFF "Fruit and quantity"
72 686 102 696 text 0 1 10 000000 FFFFFF "Apples"
150 686 160 696 text 0 1 10 000000 FFFFFF "12"
72 672 97 682 text 0 1 10 000000 FFFFFF "Pears"
150 672 155 682 text 0 1 10 000000 FFFFFF "7"
)~",
       R"~(widths 79 61
row "Fruit and quantity"*2
row "Apples" "12"
row "Pears" "7"
)~"},
      {"two headings that share a column become one cell over all three", R"~(
72 700 160 710 text 0 1 10 000000 FFFFFF "First half"
165 700 245 710 text 0 1 10 000000 FFFFFF "second half"
72 686 92 696 text 0 1 10 000000 FFFFFF "a"
150 686 170 696 text 0 1 10 000000 FFFFFF "b"
230 686 250 696 text 0 1 10 000000 FFFFFF "c"
72 672 92 682 text 0 1 10 000000 FFFFFF "d"
150 672 170 682 text 0 1 10 000000 FFFFFF "e"
230 672 250 682 text 0 1 10 000000 FFFFFF "f"
)~",
       R"~(widths 74 79 75
row "First half second half"*3
row "a" "b" "c"
row "d" "e" "f"
)~"},
      {"a cell merged from overlapping spans keeps its phrases left to right", R"~(
72 700 92 710 text 0 1 10 000000 FFFFFF "a"
150 700 170 710 text 0 1 10 000000 FFFFFF "b"
230 700 250 710 text 0 1 10 000000 FFFFFF "c"
72 686 92 696 text 0 1 10 000000 FFFFFF "d"
150 686 170 696 text 0 1 10 000000 FFFFFF "e"
230 686 250 696 text 0 1 10 000000 FFFFFF "f"
72 672 92 682 text 0 1 10 000000 FFFFFF "P"
130 672 240 682 text 0 1 10 000000 FFFFFF "X"
198 672 250 682 text 0 1 10 000000 FFFFFF "Y"
)~",
       R"~(widths 64 89 75
row "a" "b" "c"
row "d" "e" "f"
row "P X Y"*3
)~"},
  };
  for (const TableCase& c : cases) EXPECT_EQ(Dump(c.phrases), c.expected) << c.name;
}

TEST_F(TableBuilderTest, EmptyColumnsGo) {
  // Blank-only phrases at 130 and 170 make two columns that both go, leaving the names and
  // numbers. In the second case the column covered only by the heading and the bridging text goes,
  // and no cell spans any longer. Leaders alone leave no text, yet the table keeps one column so
  // each row still has a cell.
  const TableCase cases[] = {
      {"two neighbouring columns of blanks both go", R"~(
72 700 92 710 text 0 1 10 000000 FFFFFF "Name"
130 700 140 710 text 0 1 10 000000 FFFFFF "  "
170 700 180 710 text 0 1 10 000000 FFFFFF " "
220 700 230 710 text 0 1 10 000000 FFFFFF "12"
72 686 97 696 text 0 1 10 000000 FFFFFF "Pears"
130 686 140 696 text 0 1 10 000000 FFFFFF " "
170 686 180 696 text 0 1 10 000000 FFFFFF "  "
220 686 225 696 text 0 1 10 000000 FFFFFF "7"
)~",
       R"~(widths 66 55
row "Name" "12"
row "Pears" "7"
)~"},
      {"a column with text only in cells spanning it goes, and the spans shrink", R"~(
72 700 192 710 text 0 1 10 000000 FFFFFF "Heading text"
272 700 312 710 text 0 1 10 000000 FFFFFF "D"
72 686 112 696 text 0 1 10 000000 FFFFFF "A"
132 686 302 696 text 0 1 10 000000 FFFFFF "Bridging text"
)~",
       R"~(widths 75 105
row "Heading text" "D"
row "A" "Bridging text"
)~"},
      {"a table of nothing but leaders keeps one column", R"~(
72 700 192 710 dot 0 1 10 000000 FFFFFF "........"
72 686 112 696 dot 0 1 10 000000 FFFFFF "...."
132 686 302 696 underscore 0 1 10 000000 FFFFFF "______"
)~",
       R"~(widths 280
row ""
row ""
)~"},
  };
  for (const TableCase& c : cases) EXPECT_EQ(Dump(c.phrases), c.expected) << c.name;
}

// A's bottom at 700 and B's top at 668 are 32 points apart, 3.2 heights of 10, giving two blank
// rows between. B at 685.1-695.1 gives none. A with zero height gives none however far B is. A
// 1-point-high A 590 points above B gives a bounded 20.
TEST_F(TableBuilderTest, BlankRowsForWideGaps) {
  struct Case {
    const char* name;
    const char* phrases;
    int rows;
  };
  const Case cases[] = {
      {"a gap of 3.2 line heights adds two rows", R"~(
72 700 77 710 text 0 1 10 000000 FFFFFF "A"
72 658 77 668 text 0 1 10 000000 FFFFFF "B"
)~",
       4},
      {"just under 1.5 line heights adds none", R"~(
72 700 77 710 text 0 1 10 000000 FFFFFF "A"
72 685.1 77 695.1 text 0 1 10 000000 FFFFFF "B"
)~",
       2},
      {"a line without height measures no gap", R"~(
72 700 77 700 text 0 1 10 000000 FFFFFF "A"
72 600 77 610 text 0 1 10 000000 FFFFFF "B"
)~",
       2},
      {"a thin line above a wide gap adds a bounded number", R"~(
72 700 77 701 text 0 1 10 000000 FFFFFF "A"
72 100 77 110 text 0 1 10 000000 FFFFFF "B"
)~",
       22},
  };
  for (const Case& c : cases) {
    const CContentTable* table = Build(c.phrases);
    ASSERT_NE(table, nullptr) << c.name;
    ASSERT_EQ(table->GetRowCount(), c.rows) << c.name;
    EXPECT_EQ(std::string(table->PeekCell(0, 0)->Text.GetNarrowString()), "A") << c.name;
    EXPECT_EQ(std::string(table->PeekCell(c.rows - 1, 0)->Text.GetNarrowString()), "B") << c.name;
    // Every blank row between the first and last is expected to dump like row 1, so they all share
    // one format.
    for (int r = 1; r + 1 < c.rows; ++r) {
      EXPECT_EQ(paragraph_dump::Paragraph(*table->PeekCell(r, 0)),
                paragraph_dump::Paragraph(*table->PeekCell(1, 0)));
    }
  }
}

TEST_F(TableBuilderTest, CellText) {
  const CContentTable* table = Build(R"~(
72 700 77 710 space 0 1 10 000000 FFFFFF " "
77 700 92 710 text 0 1 10 000000 FFFFFF " Net"
92 700 97 710 space 0 1 10 000000 FFFFFF " "
97 700 122 710 text 0 2 10 000000 FFFFFF "total"
122 700 150 710 dot 0 1 10 000000 FFFFFF "....."
150 700 160 710 text 0 1 10 000000 00FF00 "9 "
72 686 77 696 text 0 1 10 000000 00FF00 "a"
79 686 84 696 text 0 1 8 000000 FFFFFF "b"
72 672 82 682 text 0 1 10 0000FF 00FF00 "cd"
150 672 160 682 text 0 1 10 000000 00FF00 "e"
)~");
  ASSERT_NE(table, nullptr);
  // The trailing blank of "9 " is trimmed. The 2-point gap between "a" ending at 77 and "b" at 79
  // becomes one blank. "cd" and "e" both have background 00FF00, so each of their cells takes it
  // as shading.
  EXPECT_EQ(DumpTable(*table), R"~(widths 89 49
row "Net total" "9"#00FF00
row "a b" ""
row "cd"#00FF00 "e"#00FF00
)~");
  // Leaders and blanks at the start stay out; a run per format; a shared background is the cell's.
  EXPECT_EQ(paragraph_dump::Paragraph(*table->PeekCell(0, 0)), Cell(R"~(  text "Net total"
  run 0 size=10 flags=0 colours=000000,none scale=1 font=F1
  run 4 size=10 flags=0 colours=000000,none scale=1 font=F2
)~"));
  // "total" in style 2 starts at index 4 of "Net total", hence the second run there. Here the cell
  // took the background, so the run shows none.
  EXPECT_EQ(paragraph_dump::Paragraph(*table->PeekCell(0, 1)), Cell(R"~(  text "9"
  run 0 size=10 flags=0 colours=000000,none scale=1 font=F1
)~"));
  // Mixed backgrounds stay on the runs; an empty cell gets one run of the zone's smallest size.
  EXPECT_EQ(paragraph_dump::Paragraph(*table->PeekCell(1, 0)), Cell(R"~(  text "a b"
  run 0 size=10 flags=0 colours=000000,00FF00 scale=1 font=F1
  run 2 size=8 flags=0 colours=000000,none scale=1 font=F1
)~"));
  // Size 8 comes from "b", the smallest in this zone, and the run names no font.
  EXPECT_EQ(paragraph_dump::Paragraph(*table->PeekCell(1, 1)), Cell(R"~(  text ""
  run 0 size=8 flags=0 colours=000000,none scale=1 font=
)~"));
}

TEST_F(TableBuilderTest, MergedCells) {
  const CContentTable* table = Build(R"~(
72 700 162 712 text 0 1 12 000000 FFFF00 "Fruit and quantity"
72 686 102 696 text 0 1 10 000000 FFFFFF "Apples"
150 686 160 696 text 0 1 10 000000 FFFFFF "12"
72 672 97 682 text 0 1 9 000000 FFFFFF "Pears"
150 672 155 682 text 0 1 9 000000 FFFFFF "7"
)~");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(DumpTable(*table), R"~(widths 79 61
row "Fruit and quantity"*2#FFFF00
row "Apples" "12"
row "Pears" "7"
)~");
  // The heading's yellow background shows as the merged cell's shading in the dump. Yet the cell
  // reached through column 1 has kNoColor in its Shading field and on its first run, so the dump's
  // colour comes only through GetCellShading.
  const CContentTableCell* merged = table->PeekVisibleCell(0, 1);
  EXPECT_EQ(merged->Shading, kNoColor);
  EXPECT_EQ(merged->Runs.at(0)->BackColor, kNoColor);
  // The grid cells under the merge carry a default run of the zone's smallest size.
  for (int c = 0; c < 2; ++c) {
    // Size 9 comes from "Pears" and "7", the smallest in this zone.
    EXPECT_EQ(paragraph_dump::Paragraph(*table->PeekCell(0, c)), Cell(R"~(  text ""
  run 0 size=9 flags=0 colours=000000,none scale=1 font=
)~"));
  }
}

// Where the columns cannot be found the zone still comes out whole: one column, a row per line.
TEST_F(TableBuilderTest, TextSurvivesWhenNoColumnsCanBePlaced) {
  std::string line;
  std::string text;
  // i runs up to kMaxColumnSeparators inclusive, so there is one more tiny phrase than that
  // constant, each 1 point wide and 3 points from the next. The test expects them all in one
  // column, joined by blanks.
  for (int i = 0; i <= kMaxColumnSeparators; ++i) {
    line += std::to_string(10 + 3 * i) + " 700 " + std::to_string(11 + 3 * i) +
            " 702 text 0 1 2 0 FFFFFF \"a\"\n";
    text += i == 0 ? "a" : " a";
  }
  const CContentTable* table = Build(line + "10 696 20 698 text 0 1 2 0 FFFFFF \"last\"\n");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetColumnCount(), 1);
  ASSERT_EQ(table->GetRowCount(), 2);
  EXPECT_EQ(std::string(table->PeekCell(0, 0)->Text.GetNarrowString()), text);
  EXPECT_EQ(std::string(table->PeekCell(1, 0)->Text.GetNarrowString()), "last");

  // These boxes are too wide, infinite or infinitely high; the zone must still come out as one
  // column with its text in rows.
  const TableCase absurd[] = {
      {"a table wider than can be searched", R"~(
72 700 77 710 text 0 1 10 000000 FFFFFF "A"
1e9 700 1.00001e9 710 text 0 1 10 000000 FFFFFF "B"
72 686 77 696 text 0 1 10 000000 FFFFFF "C"
)~",
       "row \"A B\"\nrow \"C\"\n"},
      {"an infinite side", R"~(
72 700 inf 710 text 0 1 10 000000 FFFFFF "A"
-inf 686 77 696 text 0 1 10 000000 FFFFFF "C"
)~",
       "row \"A\"\nrow \"C\"\n"},
      {"an infinite height", R"~(
72 700 77 inf text 0 1 10 000000 FFFFFF "A"
72 -inf 77 696 text 0 1 10 000000 FFFFFF "C"
)~",
       "row \"A\"\nrow \"C\"\n"},
  };
  for (const TableCase& c : absurd) {
    const std::string dump = Dump(c.phrases);
    // The comparison skips the dump's first line, the widths, and checks only the rows.
    EXPECT_EQ(dump.substr(dump.find('\n') + 1), c.expected) << c.name;
  }
}

}  // namespace
