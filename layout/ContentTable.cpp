/*
 * Keeps a table as rows of owned grid cells plus a separate list of owned merged cells, each
 * covered grid cell pointing at the merged cell over it. Lookups either peek without changing
 * anything or grow the table to reach the position asked for. Each row or column insertion or
 * deletion shifts or stretches the merged rectangles, re-points the covered grid cells, then
 * dissolves merges left on a single position and renumbers the grid, so positions and coverage
 * agree afterward.
 */
#include "layout/ContentTable.h"

#include <algorithm>
#include <cassert>

void CContentTableCell::GetSpanStart(CellPosition& position) const {
  position = isGridCell_ ? CellPosition{Row, Column} : first_;
}

void CContentTableCell::GetSpanEnd(CellPosition& position) const {
  position = isGridCell_ ? CellPosition{Row, Column} : last_;
}

// For a merged cell over columns 2..4 this gives 3; a grid cell gives 1.
int CContentTableCell::GetColumnSpan() const {
  CellPosition start, end;
  GetSpanStart(start);
  GetSpanEnd(end);
  return end.Column - start.Column + 1;
}

// The table starts as one row of one grid cell with one width and one height of 0, since
// GetColumnCount reads the size of row 0.
CContentTable::CContentTable() {
  rows_.push_back(NewRow(1));
  ColumnWidths.push_back(0);
  RowHeights.push_back(0);
  Renumber();
}

CContentTable::~CContentTable() = default;

CContentTable::Row CContentTable::NewRow(int columns) {
  Row row;
  for (int c = 0; c < columns; ++c) row.push_back(NewGridCell());
  return row;
}

// Rewrites each grid cell's Row and Column from its index, so they match the grid after a
// structural change; merged cells are not touched.
void CContentTable::Renumber() {
  for (int r = 0; r < GetRowCount(); ++r) {
    for (int c = 0; c < static_cast<int>(rows_[r].size()); ++c) {
      rows_[r][c]->Row = r;
      rows_[r][c]->Column = c;
    }
  }
}

// Points every grid cell in the merged cell's rectangle at it; the rectangle must already lie
// inside the grid.
void CContentTable::CoverRectangle(CContentTableCell* merged) {
  for (int r = merged->first_.Row; r <= merged->last_.Row; ++r) {
    for (int c = merged->first_.Column; c <= merged->last_.Column; ++c)
      rows_[r][c]->MergedInto = merged;
  }
}

// Clears every pointer at the merged cell before erasing it, since erasing destroys it and would
// leave grid cells pointing at a destroyed object. The merged cell's content goes with it; grid
// cells keep their own.
void CContentTable::DeleteMerged(CContentTableCell* merged) {
  for (Row& row : rows_) {
    for (auto& cell : row) {
      if (cell->MergedInto == merged) cell->MergedInto = nullptr;
    }
  }
  std::erase_if(merged_, [&](const auto& owned) { return owned.get() == merged; });
}

void CContentTable::DissolveSinglePositionMerges() {
  // The index advances only past kept entries, because erasing moves the next entry into slot i.
  for (size_t i = 0; i < merged_.size();) {
    CContentTableCell* merged = merged_[i].get();
    if (!(merged->first_ == merged->last_)) {
      ++i;
      continue;
    }
    // The merged cell takes over its position: its pointer replaces the grid cell there,
    // destroying that grid cell, and the emptied slot in merged_ is then erased.
    merged->isGridCell_ = true;
    merged->MergedInto = nullptr;
    rows_[merged->first_.Row][merged->first_.Column] = std::move(merged_[i]);
    merged_.erase(merged_.begin() + i);
  }
}

float CContentTable::GetColumnWidth(int index) const {
  return index >= 0 && index < static_cast<int>(ColumnWidths.size()) ? ColumnWidths[index] : 0;
}

void CContentTable::SetColumnWidth(int index, float width) {
  if (index < 0) return;
  while (index >= GetColumnCount()) InsertColumn(GetColumnCount() - 1, false);
  if (index >= static_cast<int>(ColumnWidths.size())) ColumnWidths.resize(index + 1, 0);
  ColumnWidths[index] = width;
}

int CContentTable::GetMaxTextLength(int column) const {
  if (column < 0 || column >= GetColumnCount()) return 0;
  int longest = 0;
  // Only grid cells are counted; the text of a merged cell covering the column is not.
  for (const Row& row : rows_) longest = std::max(longest, row[column]->Text.GetLength());
  return longest;
}

CContentTableCell* CContentTable::PeekCell(int row, int column) const {
  if (row < 0 || row >= GetRowCount() || column < 0 || column >= GetColumnCount()) return nullptr;
  return rows_[row][column].get();
}

CContentTableCell* CContentTable::PeekVisibleCell(int row, int column) const {
  CContentTableCell* cell = PeekCell(row, column);
  return cell != nullptr && cell->MergedInto != nullptr ? cell->MergedInto : cell;
}

CContentTableCell* CContentTable::GetCell(int row, int column) {
  assert(row >= 0 && column >= 0);
  // The assert stops debug builds; in other builds a negative position answers null.
  if (row < 0 || column < 0) return nullptr;
  while (row >= GetRowCount()) InsertRow(GetRowCount() - 1, false);
  while (column >= GetColumnCount()) InsertColumn(GetColumnCount() - 1, false);
  CContentTableCell* cell = rows_[row][column].get();
  cell->Row = row;
  cell->Column = column;
  return cell;
}

CContentTableCell* CContentTable::GetVisibleCell(int row, int column) {
  CContentTableCell* cell = GetCell(row, column);
  if (cell == nullptr || cell->MergedInto == nullptr) return cell;
  // A merged cell has no single position, so the one it was reached from is recorded on it.
  cell->MergedInto->Row = row;
  cell->MergedInto->Column = column;
  return cell->MergedInto;
}

bool CContentTable::MergeCells(const CellPosition& first, const CellPosition& last,
                               const CContentParagraph* content) {
  if (first.Row < 0 || first.Column < 0 || last.Row < first.Row || last.Column < first.Column)
    return false;
  // Checked before the table grows, so a refused merge leaves the table as it was.
  for (int r = first.Row; r <= std::min(last.Row, GetRowCount() - 1); ++r) {
    for (int c = first.Column; c <= std::min(last.Column, GetColumnCount() - 1); ++c) {
      if (rows_[r][c]->MergedInto != nullptr) return false;
    }
  }
  // Grows the table so the whole rectangle exists before CoverRectangle walks it.
  GetCell(last);
  auto merged = std::make_unique<CContentTableCell>(this, false);
  // Only the paragraph part is copied; the new cell keeps its default shading.
  if (content != nullptr) merged->CContentParagraph::CopyFrom(*content);
  merged->first_ = first;
  merged->last_ = last;
  CoverRectangle(merged.get());
  merged_.push_back(std::move(merged));
  return true;
}

void CContentTable::SplitCell(const CellPosition& position) {
  CContentTableCell* cell = PeekVisibleCell(position.Row, position.Column);
  // Grid cells are left as they are; only a merged cell is removed, uncovering its rectangle.
  if (cell != nullptr && !cell->IsGridCell()) DeleteMerged(cell);
}

bool CContentTable::InsertRow(int index, bool before) {
  if (index < 0 || index >= GetRowCount()) return false;
  int p = before ? index : index + 1;
  rows_.insert(rows_.begin() + p, NewRow(GetColumnCount()));
  // A heights vector shorter than the row count gets its 0 at its end instead of out of range.
  RowHeights.insert(RowHeights.begin() + std::min<size_t>(p, RowHeights.size()), 0);
  // Merges wholly at or below the new row move down; merges straddling it grow to include it and
  // cover its new cells. A merge over rows 1..3 with a row inserted after row 1 (p = 2) becomes
  // rows 1..4.
  for (const auto& merged : merged_) {
    if (merged->first_.Row >= p) {
      ++merged->first_.Row;
      ++merged->last_.Row;
    } else if (merged->last_.Row >= p) {
      ++merged->last_.Row;
      CoverRectangle(merged.get());
    }
  }
  Renumber();
  return true;
}

bool CContentTable::InsertColumn(int index, bool before) {
  if (index < 0 || index >= GetColumnCount()) return false;
  int p = before ? index : index + 1;
  for (Row& row : rows_) row.insert(row.begin() + p, NewGridCell());
  ColumnWidths.insert(ColumnWidths.begin() + std::min<size_t>(p, ColumnWidths.size()), 0);
  for (const auto& merged : merged_) {
    if (merged->first_.Column >= p) {
      ++merged->first_.Column;
      ++merged->last_.Column;
    } else if (merged->last_.Column >= p) {
      ++merged->last_.Column;
      CoverRectangle(merged.get());
    }
  }
  Renumber();
  return true;
}

bool CContentTable::DeleteRow(int index) {
  if (index < 0 || index >= GetRowCount()) return false;
  // Merges lying only on the deleted row go with it, as do the grid cells they covered.
  std::erase_if(merged_,
                [&](const auto& m) { return m->first_.Row == index && m->last_.Row == index; });
  rows_.erase(rows_.begin() + index);
  // Deleting the last row leaves one row of one cell, so the table is never empty.
  if (rows_.empty()) rows_.push_back(NewRow(1));
  if (index < static_cast<int>(RowHeights.size())) RowHeights.erase(RowHeights.begin() + index);
  if (RowHeights.empty()) RowHeights.push_back(0);
  // Rectangles below the row move up and rectangles through it shrink by one; a merge over rows
  // 2..4 becomes 2..3 whether row 2, 3 or 4 is deleted.
  for (const auto& merged : merged_) {
    if (merged->first_.Row > index) --merged->first_.Row;
    if (merged->last_.Row >= index) --merged->last_.Row;
  }
  // A merge shrunk to one position becomes that position's grid cell, keeping its content.
  DissolveSinglePositionMerges();
  Renumber();
  return true;
}

bool CContentTable::DeleteColumn(int index) {
  if (index < 0 || index >= GetColumnCount()) return false;
  std::erase_if(merged_, [&](const auto& m) {
    return m->first_.Column == index && m->last_.Column == index;
  });
  // Deleting the only column resets the table to a single row of one cell, dropping every row.
  if (GetColumnCount() == 1) {
    rows_.clear();
    rows_.push_back(NewRow(1));
  } else {
    for (Row& row : rows_) row.erase(row.begin() + index);
  }
  if (index < static_cast<int>(ColumnWidths.size()))
    ColumnWidths.erase(ColumnWidths.begin() + index);
  if (ColumnWidths.empty()) ColumnWidths.push_back(0);
  for (const auto& merged : merged_) {
    if (merged->first_.Column > index) --merged->first_.Column;
    if (merged->last_.Column >= index) --merged->last_.Column;
  }
  DissolveSinglePositionMerges();
  Renumber();
  return true;
}

bool CContentTable::MergeColumns(int index, bool withNext) {
  // withNext joins index with index+1, otherwise index-1 with index; index 2 without next joins
  // columns 1 and 2 into column 1.
  int second = withNext ? index + 1 : index;
  int first = second - 1;
  if (first < 0 || second >= GetColumnCount()) return false;
  for (int r = 0; r < GetRowCount(); ++r) {
    CContentTableCell* target = PeekVisibleCell(r, first);
    CContentTableCell* source = PeekVisibleCell(r, second);
    // Skips rows where one merged cell covers both columns, so its text is not appended to itself.
    if (target != source) target->AppendWithBlank(*source);
  }
  // The kept column adds the removed column's width, when that column has one.
  if (second < static_cast<int>(ColumnWidths.size())) ColumnWidths[first] += ColumnWidths[second];
  return DeleteColumn(second);
}

bool CContentTable::MergeRows(int index, bool withNext) {
  int second = withNext ? index + 1 : index;
  int first = second - 1;
  if (first < 0 || second >= GetRowCount()) return false;
  for (int c = 0; c < GetColumnCount(); ++c) {
    CContentTableCell* target = PeekVisibleCell(first, c);
    CContentTableCell* source = PeekVisibleCell(second, c);
    if (target != source) target->AppendWithBlank(*source);
  }
  if (second < static_cast<int>(RowHeights.size())) RowHeights[first] += RowHeights[second];
  return DeleteRow(second);
}

void CContentTable::DuplicateColumn(int index) {
  if (index < 0 || index >= GetColumnCount()) return;
  // After the insert, merges reaching past the copied column have grown over the new one; those
  // rows answer the same cell for both and are skipped.
  InsertColumn(index, false);
  for (int r = 0; r < GetRowCount(); ++r) {
    CContentTableCell* source = PeekVisibleCell(r, index);
    CContentTableCell* copy = PeekVisibleCell(r, index + 1);
    if (source == copy) continue;
    copy->CopyFrom(*source);
    // The cell's CopyFrom copies only the paragraph, so the shading is copied here.
    copy->CellShading = source->CellShading;
  }
}

void CContentTable::DuplicateRow(int index) {
  if (index < 0 || index >= GetRowCount()) return;
  // As with columns, a merge reaching below the copied row has grown over the new row and is
  // skipped.
  InsertRow(index, false);
  for (int c = 0; c < GetColumnCount(); ++c) {
    CContentTableCell* source = PeekVisibleCell(index, c);
    CContentTableCell* copy = PeekVisibleCell(index + 1, c);
    if (source == copy) continue;
    copy->CopyFrom(*source);
    copy->CellShading = source->CellShading;
  }
}
