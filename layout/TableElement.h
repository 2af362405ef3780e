// The grid that table detection builds: a table element holding its cells, and cells holding the
// phrases that fall in them. Both are page elements with a debug dump.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "model/LayoutElement.h"

enum CellRole {
  C_TITLE = 1,
  C_SUPER_HEADER = 2,
  C_ROW_LABEL = 3,
  C_COLUMN_HEADING = 4,
  C_ENTRY = 5,
  C_FOOTER = 6
};

// One cell of the grid; its members are the phrases it holds. The detector uses the mark as a flag.
class CCellElement : public CLayoutElement {
 public:
  CCellElement(int firstRow, int firstColumn, int lastRow, int lastColumn, int role,
               const CFloatRect& box, int id)
      : CLayoutElement(box, id),
        FirstRow(firstRow),
        FirstColumn(firstColumn),
        LastRow(lastRow),
        LastColumn(lastColumn),
        Role(role) {}

  int GetType() const override { return ELEMENT_CELL; }
  void Dump(FILE* stream) const override;

  int FirstRow;
  int FirstColumn;
  int LastRow;
  int LastColumn;
  int Role;
};

class CTableElement : public CLayoutElement {
 public:
  int GetType() const override { return ELEMENT_TABLE; }
  void Dump(FILE* stream) const override;

  int RowCount = 0;
  int ColumnCount = 0;
  std::vector<std::unique_ptr<CCellElement>> Cells;
};
