// The invariants every content table keeps: a full grid of grid cells that know their own position,
// and merged cells that each cover exactly their rectangle of more than one position.
#pragma once

#include <gtest/gtest.h>

#include <set>

#include "layout/ContentTable.h"

// Fails through gtest, so a failed ASSERT leaves only this function, and the caller's later checks
// still run.
inline void ExpectInvariants(const CContentTable& table) {
  ASSERT_GE(table.GetRowCount(), 1);
  ASSERT_GE(table.GetColumnCount(), 1);
  // Each distinct merged cell that some grid position points to; the set checks a merge covering,
  // say, 2 x 3 positions once rather than six times.
  std::set<const CContentTableCell*> merged;
  for (int r = 0; r < table.GetRowCount(); ++r) {
    for (int c = 0; c < table.GetColumnCount(); ++c) {
      const CContentTableCell* cell = table.PeekCell(r, c);
      ASSERT_NE(cell, nullptr) << r << "," << c;
      EXPECT_TRUE(cell->IsGridCell());
      EXPECT_EQ(cell->Table, &table);
      CellPosition start, end;
      cell->GetSpanStart(start);
      cell->GetSpanEnd(end);
      EXPECT_EQ(start, (CellPosition{r, c}));
      EXPECT_EQ(end, (CellPosition{r, c}));
      if (cell->MergedInto != nullptr) merged.insert(cell->MergedInto);
    }
  }
  // One row or one column past the grid must answer null.
  EXPECT_EQ(table.PeekCell(table.GetRowCount(), 0), nullptr);
  EXPECT_EQ(table.PeekCell(0, table.GetColumnCount()), nullptr);
  for (const CContentTableCell* cell : merged) {
    EXPECT_FALSE(cell->IsGridCell());
    CellPosition start, end;
    cell->GetSpanStart(start);
    cell->GetSpanEnd(end);
    // The merge's rectangle must lie inside the grid, with its start not after its end in either
    // direction.
    ASSERT_TRUE(start.Row >= 0 && start.Column >= 0 && end.Row < table.GetRowCount() &&
                end.Column < table.GetColumnCount() && start.Row <= end.Row &&
                start.Column <= end.Column);
    EXPECT_FALSE(start == end) << "a merge of one position";
    EXPECT_EQ(cell->GetColumnSpan(), end.Column - start.Column + 1);
    int covered = 0;
    for (int r = 0; r < table.GetRowCount(); ++r) {
      for (int c = 0; c < table.GetColumnCount(); ++c) {
        bool inside = r >= start.Row && r <= end.Row && c >= start.Column && c <= end.Column;
        // Exactly the positions inside the rectangle point to this merge: a merge from (1,0) to
        // (2,1) is pointed to by (1,0), (1,1), (2,0) and (2,1), and by no other position.
        EXPECT_EQ(table.PeekCell(r, c)->MergedInto == cell, inside) << r << "," << c;
        covered += inside;
      }
    }
    EXPECT_EQ(covered, (end.Row - start.Row + 1) * (end.Column - start.Column + 1));
  }
}
