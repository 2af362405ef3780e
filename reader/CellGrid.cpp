/*
 * Builds a uniform grid of cells over a rectangle and finds the cells that a box overlaps, so
 * items can be filed per cell and later gathered by area. The constructor lays the cells out row
 * by row from the bottom, and FindCells relies on that order when it indexes them.
 */
#include "reader/CellGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

void CGridCell::AddItem(void* e) {
  // The duplicate check walks the list, so adding the same element twice leaves a single copy.
  if (Elements.Find(e) == nullptr) Elements.AddTail(e);
}

// Example: a rect 100 wide and 200 tall with 2 rows and 4 columns gives cells 25 by 100, and cell
// (1, 2) spans x 50..75 and y 100..200.
CCellGrid::CCellGrid(const CFloatRect& rect, int rows, int columns)
    : rows_(rows),
      columns_(columns),
      rect_(rect),
      cellHeight_(rect.Height() / static_cast<float>(rows)),
      cellWidth_(rect.Width() / static_cast<float>(columns)) {
  cells_.reserve(static_cast<std::size_t>(rows * columns));
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      const float left = rect.left + static_cast<float>(j) * cellWidth_;
      const float bottom = rect.bottom + static_cast<float>(i) * cellHeight_;
      cells_.push_back(std::make_unique<CGridCell>(
          CFloatRect(left, bottom + cellHeight_, left + cellWidth_, bottom), i, j));
    }
  }
}

namespace {

// Truncated toward zero; a NaN or a value beyond int (a degenerate grid or box) lands outside the
// grid.
int CellIndex(float offset, float cell) {
  const float index = offset / cell;
  if (std::isnan(index)) return std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(index, -1e9f, 1e9f));
}

}  // namespace

void CCellGrid::FindCells(const CFloatRect& r, std::vector<CGridCell*>& out) {
  out.clear();
  // Each edge becomes a cell index, and the range is then clamped to the grid. A box wholly
  // outside leaves the first index above the last, so nothing is added. In the grid above, y
  // 150..250 gives rows 1..2, clamped to row 1.
  int firstRow = CellIndex(r.bottom - rect_.bottom, cellHeight_);
  int lastRow = CellIndex(r.top - rect_.bottom, cellHeight_);
  int firstColumn = CellIndex(r.left - rect_.left, cellWidth_);
  int lastColumn = CellIndex(r.right - rect_.left, cellWidth_);
  firstRow = std::max(firstRow, 0);
  firstColumn = std::max(firstColumn, 0);
  lastRow = std::min(lastRow, rows_ - 1);
  lastColumn = std::min(lastColumn, columns_ - 1);
  for (int i = firstRow; i <= lastRow; ++i) {
    for (int j = firstColumn; j <= lastColumn; ++j) {
      out.push_back(cells_[static_cast<std::size_t>(i * columns_ + j)].get());
    }
  }
}
