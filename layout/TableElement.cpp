/*
 * Writes the debug dump of a detected table: one line with its id, box and row and column counts,
 * then, between braces, one line per cell with its id, box, row and column extents and role.
 */
#include "layout/TableElement.h"

namespace {

// Each keyword closes the cell's line. Any other role, such as the 0 that grid detection gives its
// cells, prints UNKNOWN.
const char* RoleKeyword(int role) {
  switch (role) {
    case C_TITLE: return "C_TITLE];\n";
    case C_SUPER_HEADER: return "C_SUPER_HEADER];\n";
    case C_ROW_LABEL: return "C_ROW_LABEL];\n";
    case C_COLUMN_HEADING: return "C_COLUMN_HEADING];\n";
    case C_ENTRY: return "C_ENTRY];\n";
    case C_FOOTER: return "C_FOOTER];\n";
    default: return "UNKNOWN];\n";
  }
}

}  // namespace

void CCellElement::Dump(FILE* stream) const {
  std::fprintf(stream, "\t\t\tCELL:[%d,%4.2f,%4.2f,%4.2f,%4.2f,%d,%d,%d,%d,", Id, Box.left, Box.top,
               Box.right, Box.bottom, FirstRow, FirstColumn, LastRow, LastColumn);
  std::fputs(RoleKeyword(Role), stream);
}

void CTableElement::Dump(FILE* stream) const {
  std::fprintf(stream, "\t\tTABLE:[%d,%4.2f,%4.2f,%4.2f,%4.2f,%d,%d];\n", Id, Box.left, Box.top,
               Box.right, Box.bottom, RowCount, ColumnCount);
  std::fputs("\t\t{\n", stream);
  for (const auto& cell : Cells) cell->Dump(stream);
  std::fputs("\t\t}\n", stream);
}
