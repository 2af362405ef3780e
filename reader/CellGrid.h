// A spatial index of the page's phrases: rows x columns cells over the media box, row 0 at the
// bottom.
#pragma once

#include <memory>
#include <vector>

#include "model/ItemList.h"
#include "reader/GraphicRect.h"

class CGridCell : public CGraphicRect {
 public:
  CGridCell(const CFloatRect& rect, int row, int column)
      : CGraphicRect(rect, 0), Row(row), Column(column) {}

  // Appends e unless the cell already holds it.
  void AddItem(void* e);

  CItemList Elements{10};  // not owned
  int Row;
  int Column;
};

class CCellGrid {
 public:
  CCellGrid(const CFloatRect& rect, int rows, int columns);

  // The cells r meets, row by row from the lowest; r must be normal.
  void FindCells(const CFloatRect& r, std::vector<CGridCell*>& out);

 private:
  int rows_;
  int columns_;
  CFloatRect rect_;
  float cellHeight_;
  float cellWidth_;
  std::vector<std::unique_ptr<CGridCell>> cells_;  // row by row
};
