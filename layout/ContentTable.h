// A table of content: a grid of cells, one per position, and merged cells that each cover a
// rectangle of positions. The grid cells of a covered position point at the merged cell, which the
// table owns and which knows the rectangle it covers; insertions and deletions keep both right.
#pragma once

#include <memory>
#include <vector>

#include "layout/ContentParagraph.h"

struct CellPosition {
  int Row = -1;
  int Column = -1;
  bool operator==(const CellPosition&) const = default;
};

class CContentTable;

class CContentTableCell : public CContentParagraph {
 public:
  CContentTableCell(CContentTable* table, bool isGridCell)
      : Table(table), isGridCell_(isGridCell) {}

  bool IsGridCell() const { return isGridCell_; }
  void SetCellShading(ColorRef colour) { CellShading = colour; }
  ColorRef GetCellShading() const { return CellShading; }
  // The first and last position the cell covers: its rectangle for a merged cell, its own position
  // for a grid cell.
  void GetSpanStart(CellPosition& position) const;
  void GetSpanEnd(CellPosition& position) const;
  int GetColumnSpan() const;
  void CopyFrom(const CContentTableCell& other) { CContentParagraph::CopyFrom(other); }

  CContentTableCell* MergedInto = nullptr;  // the merged cell covering this grid cell, not owned
  CContentTable* Table;
  // A grid cell's position; for a merged cell, where it was last reached through GetVisibleCell.
  int Row = -1;
  int Column = -1;
  ColorRef CellShading = kNoColor;

 private:
  friend class CContentTable;
  bool isGridCell_;
  CellPosition first_;  // a merged cell's rectangle
  CellPosition last_;
};

class CContentTable : public CContentElement {
 public:
  CContentTable();
  ~CContentTable() override;
  CContentTable(const CContentTable&) = delete;
  CContentTable& operator=(const CContentTable&) = delete;

  int GetKind() const override { return CONTENT_TABLE; }

  int GetRowCount() const { return static_cast<int>(rows_.size()); }
  int GetColumnCount() const { return rows_.empty() ? 0 : static_cast<int>(rows_[0].size()); }
  float GetColumnWidth(int index) const;
  // Inserts columns until the index exists (a negative index does nothing), then stores the width.
  void SetColumnWidth(int index, float width);
  // The longest Text among the grid cells of an existing column.
  int GetMaxTextLength(int column) const;

  // The grid cell, or the merged cell covering, an existing position; null elsewhere. They change
  // nothing.
  CContentTableCell* PeekCell(int row, int column) const;
  CContentTableCell* PeekVisibleCell(int row, int column) const;
  // Grow the table to hold the position (not negative) and record it in the cell answered.
  CContentTableCell* GetCell(int row, int column);
  CContentTableCell* GetCell(const CellPosition& position) {
    return GetCell(position.Row, position.Column);
  }
  CContentTableCell* GetVisibleCell(int row, int column);
  CContentTableCell* GetVisibleCell(const CellPosition& position) {
    return GetVisibleCell(position.Row, position.Column);
  }

  // One merged cell over the rectangle first..last with a copy of the content. Answers false,
  // changing nothing, when the rectangle is inverted or negative or touches a merge.
  bool MergeCells(const CellPosition& first, const CellPosition& last,
                  const CContentParagraph* content);
  void SplitCell(const CellPosition& position);

  virtual bool DeleteRow(int index);
  virtual bool InsertRow(int index, bool before);
  virtual bool DeleteColumn(int index);
  virtual bool InsertColumn(int index, bool before);
  virtual bool MergeColumns(int index, bool withNext);
  virtual bool MergeRows(int index, bool withNext);
  virtual void DuplicateColumn(int index);
  virtual void DuplicateRow(int index);

  std::vector<float> ColumnWidths;  // points, one per column
  std::vector<float> RowHeights;    // points, one per row

 private:
  using Row = std::vector<std::unique_ptr<CContentTableCell>>;

  std::unique_ptr<CContentTableCell> NewGridCell() {
    return std::make_unique<CContentTableCell>(this, true);
  }
  Row NewRow(int columns);
  void DeleteMerged(CContentTableCell* merged);
  void CoverRectangle(CContentTableCell* merged);
  // Turns merged cells that cover one position into that position's grid cell.
  void DissolveSinglePositionMerges();
  void Renumber();

  std::vector<Row> rows_;
  std::vector<std::unique_ptr<CContentTableCell>> merged_;
};
