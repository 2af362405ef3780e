/*
 * Tests CContentTable, a grid that grows when GetCell reaches past it and where MergeCells lets
 * one cell cover a rectangle. Each factory below wraps one table call in a closure, and most of
 * them also check the call's result. Scripts apply these closures in turn to a table whose cells
 * hold their "rc" text, run ExpectInvariants after every step, and compare the result with
 * Picture's rendering, so the texts show where each original cell ended up. Later tests cover
 * growth, column widths, deleting down to one cell, spans after deletions, and text length and
 * copying.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "layout/ContentTable.h"
#include "tests/support/ContentTableInvariants.h"

namespace {

// A table of rows x columns whose grid cells hold their starting position as text ("rc").
std::unique_ptr<CContentTable> MakeTable(int rows, int columns) {
  // GetCell adds rows and columns as it needs them, so filling the cells row by row yields the
  // requested size.
  auto table = std::make_unique<CContentTable>();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      table->GetCell(r, c)->GetText() = (std::to_string(r) + std::to_string(c)).c_str();
    }
  }
  return table;
}

// The visible cells' texts, cells separated by blanks and rows by '|'.
std::string Picture(const CContentTable& table) {
  // PeekVisibleCell answers the covering merged cell at every position of its rectangle, so a
  // merge shows its text once per position, as in "00 M M|10 M M". An empty cell shows as nothing
  // between separators, as in "10  11".
  std::string picture;
  for (int r = 0; r < table.GetRowCount(); ++r) {
    if (r > 0) picture += '|';
    for (int c = 0; c < table.GetColumnCount(); ++c) {
      if (c > 0) picture += ' ';
      picture += table.PeekVisibleCell(r, c)->Text.GetNarrowString();
    }
  }
  return picture;
}

using Operation = std::function<void(CContentTable&)>;

// The rectangle runs from (r1, c1) to (r2, c2) inclusive, and the merged cell takes its text from
// content. An expected value of false marks a call that must be refused.
Operation Merge(int r1, int c1, int r2, int c2, const char* text, bool expected = true) {
  return [=](CContentTable& t) {
    CContentParagraph content;
    content.GetText() = text;
    EXPECT_EQ(t.MergeCells({r1, c1}, {r2, c2}, &content), expected);
  };
}
Operation InsertRow(int i, bool before) {
  return [=](CContentTable& t) { EXPECT_TRUE(t.InsertRow(i, before)); };
}
Operation InsertColumn(int i, bool before) {
  return [=](CContentTable& t) { EXPECT_TRUE(t.InsertColumn(i, before)); };
}
Operation DeleteRow(int i, bool expected = true) {
  return [=](CContentTable& t) { EXPECT_EQ(t.DeleteRow(i), expected); };
}
Operation DeleteColumn(int i, bool expected = true) {
  return [=](CContentTable& t) { EXPECT_EQ(t.DeleteColumn(i), expected); };
}
Operation MergeRows(int i, bool withNext, bool expected = true) {
  return [=](CContentTable& t) { EXPECT_EQ(t.MergeRows(i, withNext), expected); };
}
Operation MergeColumns(int i, bool withNext, bool expected = true) {
  return [=](CContentTable& t) { EXPECT_EQ(t.MergeColumns(i, withNext), expected); };
}
// Split and the duplicate calls have no result checked here, so scripts judge them only by the
// picture and the invariants.
Operation Split(int r, int c) {
  return [=](CContentTable& t) { t.SplitCell({r, c}); };
}
Operation DuplicateRow(int i) {
  return [=](CContentTable& t) { t.DuplicateRow(i); };
}
Operation DuplicateColumn(int i) {
  return [=](CContentTable& t) { t.DuplicateColumn(i); };
}

struct TableScript {
  std::string name;
  int rows, columns;
  std::vector<Operation> operations;
  std::string picture;
};

// Worked cases: merging (1,1)-(2,2) in a 1x1 table grows it to 3x3 and leaves the new cells empty.
// Deleting row 0 through a 2x2 merge leaves the merge one row high. MergeRows and MergeColumns
// join a cell's text to its neighbour's with a blank, so a 2x2 table merged by rows becomes the
// single row "00 10", "01 11". Deleting the only row leaves one empty cell, which is drawn as "".
TEST(ContentTable, OperationScriptsKeepTheGridWhole) {
  // clang-format off
  const std::vector<TableScript> scripts = {
      {"merge a rectangle", 3, 3, {Merge(0, 1, 1, 2, "M")}, "00 M M|10 M M|20 21 22"},
      {"merge grows the table", 1, 1, {Merge(1, 1, 2, 2, "M")}, "00  | M M| M M"},
      {"merge touching a merge is refused",
       3,
       3,
       {Merge(0, 0, 1, 1, "M"), Merge(1, 1, 2, 2, "N", false)},
       "M M 02|M M 12|20 21 22"},
      {"refused merge reaching past the table does not grow it",
       2,
       2,
       {Merge(0, 0, 1, 0, "M"), Merge(1, 0, 4, 4, "N", false)},
       "M 01|M 11"},
      {"inverted rectangle is refused", 2, 2, {Merge(1, 1, 0, 0, "M", false)}, "00 01|10 11"},
      {"split", 3, 3, {Merge(0, 0, 1, 1, "M"), Split(1, 1)}, "00 01 02|10 11 12|20 21 22"},
      {"split of a plain cell does nothing", 2, 2, {Split(1, 1)}, "00 01|10 11"},
      {"insert a row inside a merge", 2, 2, {Merge(0, 0, 1, 0, "M"), InsertRow(0, false)}, "M 01|M |M 11"},
      {"insert a row above a merge", 2, 2, {Merge(0, 0, 1, 0, "M"), InsertRow(0, true)}, " |M 01|M 11"},
      {"insert a row below a merge", 2, 2, {Merge(0, 0, 1, 0, "M"), InsertRow(1, false)}, "M 01|M 11| "},
      {"insert a column inside a merge",
       2,
       2,
       {Merge(0, 0, 0, 1, "M"), InsertColumn(1, true)},
       "M M M|10  11"},
      {"insert a column left of a merge",
       2,
       2,
       {Merge(0, 0, 0, 1, "M"), InsertColumn(0, true)},
       " M M| 10 11"},
      {"delete a row inside a two-row merge", 3, 2, {Merge(1, 0, 2, 0, "M"), DeleteRow(1)}, "00 01|M 21"},
      {"delete a row holding a merge", 3, 3, {Merge(1, 0, 1, 2, "M"), DeleteRow(1)}, "00 01 02|20 21 22"},
      {"delete a row through a square merge",
       3,
       3,
       {Merge(0, 0, 1, 1, "M"), DeleteRow(0)},
       "M M 12|20 21 22"},
      {"delete a column inside a merge", 2, 3, {Merge(0, 0, 1, 1, "M"), DeleteColumn(0)}, "M 02|M 12"},
      {"delete a column left of a merge", 2, 3, {Merge(0, 1, 1, 2, "M"), DeleteColumn(0)}, "M M|M M"},
      {"delete the only row", 1, 3, {DeleteRow(0)}, ""},
      {"delete the only column", 4, 1, {DeleteColumn(0)}, ""},
      {"delete outside", 2, 2, {DeleteRow(2, false), DeleteColumn(-1, false)}, "00 01|10 11"},
      {"merge rows", 2, 2, {MergeRows(0, true)}, "00 10 01 11"},
      {"merge rows skips a merge across both",
       2,
       2,
       {Merge(0, 0, 1, 0, "M"), MergeRows(1, false)},
       "M 01 11"},
      {"merge columns", 2, 2, {MergeColumns(1, false)}, "00 01|10 11"},
      {"merge past the last row or column is refused",
       2,
       2,
       {MergeRows(1, true, false), MergeColumns(1, true, false), MergeRows(0, false, false)},
       "00 01|10 11"},
      {"duplicate a row", 2, 2, {DuplicateRow(0)}, "00 01|00 01|10 11"},
      {"duplicate a column across a merge",
       2,
       2,
       {Merge(0, 0, 0, 1, "M"), DuplicateColumn(0)},
       "M M M|10 10 11"},
      {"duplicate outside does nothing", 1, 1, {DuplicateRow(3), DuplicateColumn(-1)}, "00"},
  };
  // clang-format on
  for (const TableScript& script : scripts) {
    SCOPED_TRACE(script.name);
    auto table = MakeTable(script.rows, script.columns);
    for (size_t i = 0; i < script.operations.size(); ++i) {
      SCOPED_TRACE("operation " + std::to_string(i));
      script.operations[i](*table);
      // Checked after every step, so a broken state is reported at the operation that made it,
      // named by both scoped traces.
      ExpectInvariants(*table);
    }
    EXPECT_EQ(Picture(*table), script.picture);
  }
}

// PeekVisibleCell past the grid answers null and leaves the size alone. GetCell(2, 3) grows the
// table to 3 rows and 4 columns and pads the widths and heights with 0.
TEST(ContentTable, GrowsOnGetCellOnly) {
  CContentTable table;
  EXPECT_EQ(table.GetRowCount(), 1);
  EXPECT_EQ(table.GetColumnCount(), 1);
  EXPECT_EQ(table.PeekVisibleCell(2, 3), nullptr);
  EXPECT_EQ(table.GetRowCount(), 1);
  CContentTableCell* cell = table.GetCell(2, 3);
  EXPECT_EQ(table.GetRowCount(), 3);
  EXPECT_EQ(table.GetColumnCount(), 4);
  EXPECT_EQ(cell, table.PeekCell(2, 3));
  EXPECT_EQ(table.ColumnWidths, std::vector<float>(4, 0));
  EXPECT_EQ(table.RowHeights, std::vector<float>(3, 0));
  ExpectInvariants(table);
}

// A negative column is ignored, setting column 5 grows the table to six columns, and reads out of
// range answer 0. MergeColumns(1, true) keeps column 1's width of 10 and drops the next entry.
TEST(ContentTable, ColumnWidths) {
  CContentTable table;
  table.SetColumnWidth(-1, 7);
  EXPECT_EQ(table.ColumnWidths, std::vector<float>{0});
  table.SetColumnWidth(5, 30);
  EXPECT_EQ(table.GetColumnCount(), 6);
  EXPECT_EQ(table.GetColumnWidth(5), 30);
  EXPECT_EQ(table.GetColumnWidth(4), 0);
  EXPECT_EQ(table.GetColumnWidth(6), 0);
  EXPECT_EQ(table.GetColumnWidth(-1), 0);
  table.SetColumnWidth(1, 10);
  EXPECT_TRUE(table.MergeColumns(1, true));
  EXPECT_EQ(table.ColumnWidths, (std::vector<float>{0, 10, 0, 0, 30}));
}

// Deleting the only row keeps all three column widths, while deleting the only column resets the
// widths to a single 0.
TEST(ContentTable, DeletingTheLastRowOrColumnLeavesOneCell) {
  auto wide = MakeTable(1, 3);
  wide->DeleteRow(0);
  EXPECT_EQ(wide->GetColumnCount(), 1);
  EXPECT_EQ(wide->ColumnWidths.size(), 3u);  // the widths stay
  EXPECT_EQ(wide->RowHeights, std::vector<float>{0});

  auto tall = MakeTable(4, 1);
  tall->SetColumnWidth(0, 12);
  tall->DeleteColumn(0);
  EXPECT_EQ(tall->GetRowCount(), 1);
  EXPECT_EQ(tall->ColumnWidths, std::vector<float>{0});
}

// GetVisibleCell(2, 3) records the merge's end position on the merged cell. Two column deletions
// move the span to (1,0)-(2,1) without growing the table back. The walk jumps to end.Column + 1,
// so rows 1 and 2 each meet only the merged cell, and the result is "02,03,|*,|*,|".
TEST(ContentTable, SpansFollowDeletionsWithoutGrowingTheTable) {
  auto table = MakeTable(3, 4);
  ASSERT_TRUE(table->MergeCells({1, 2}, {2, 3}, nullptr));
  table->GetVisibleCell(2, 3);  // the merged cell last reached at its end
  table->DeleteColumn(0);
  table->DeleteColumn(0);
  const CContentTable& view = *table;
  const CContentTableCell* merged = view.PeekVisibleCell(1, 0);
  ASSERT_FALSE(merged->IsGridCell());
  CellPosition start, end;
  merged->GetSpanStart(start);
  merged->GetSpanEnd(end);
  EXPECT_EQ(start, (CellPosition{1, 0}));
  EXPECT_EQ(end, (CellPosition{2, 1}));
  EXPECT_EQ(merged->GetColumnSpan(), 2);
  EXPECT_EQ(view.GetRowCount(), 3);
  EXPECT_EQ(view.GetColumnCount(), 2);
  // A writer's walk: every row, columns stepping over each visible cell's span.
  std::string walk;
  for (int r = 0; r < view.GetRowCount(); ++r) {
    for (int c = 0; c < view.GetColumnCount();) {
      const CContentTableCell* cell = view.PeekVisibleCell(r, c);
      cell->GetSpanEnd(end);
      walk += std::string(cell->Text.GetNarrowString()) + (cell->IsGridCell() ? "," : "*,");
      c = end.Column + 1;
    }
    walk += "|";
  }
  EXPECT_EQ(walk, "02,03,|*,|*,|");
}

// Row and Column take the position passed in, (1,0), not the span's start.
TEST(ContentTable, VisibleCellRecordsWhereItWasReached) {
  auto table = MakeTable(2, 2);
  ASSERT_TRUE(table->MergeCells({0, 0}, {1, 1}, nullptr));
  CContentTableCell* merged = table->GetVisibleCell(1, 0);
  EXPECT_EQ(merged->Row, 1);
  EXPECT_EQ(merged->Column, 0);
  EXPECT_EQ(table->GetCell(CellPosition{1, 1})->MergedInto, merged);
}

// Column 1 holds "01" and "11abc", so its longest text has 5 characters, and column 2 does not
// exist yet, so it answers 0.
TEST(ContentTable, MaxTextLengthAndCopies) {
  auto table = MakeTable(2, 2);
  table->GetCell(1, 1)->GetText() += "abc";
  EXPECT_EQ(table->GetMaxTextLength(1), 5);
  EXPECT_EQ(table->GetMaxTextLength(2), 0);
  table->GetCell(0, 1)->SetCellShading(0x00FF00);
  table->DuplicateColumn(1);
  EXPECT_EQ(table->PeekCell(0, 2)->GetCellShading(), 0x00FF00u);
  EXPECT_EQ(Picture(*table), "00 01 01|10 11abc 11abc");
}

}  // namespace
