// A table in RTF: per row the cell boundaries, then the cells as paragraphs inside the table. A
// merged cell's text is written once per row, at its first column; the other positions it covers
// write their own grid cells, which the merge marks hide.
#include "filters/RTFParts.h"
#include "layout/CutToInt.h"

namespace {

bool StartsAt(const CContentTableCell& cell, int row, int column) {
  CellPosition start;
  cell.GetSpanStart(start);
  return start == CellPosition{row, column};
}

void WriteRowDefinition(const RTFTables& tables, const CContentTable& table, int row,
                        COutputStream& stream, const RTFExportPrefs& prefs) {
  stream.Write("\\trowd\\trgap0");
  int right = 0;
  for (int c = 0; c < table.GetColumnCount(); ++c) {
    const CContentTableCell& cell = *table.PeekVisibleCell(row, c);
    if (!cell.IsGridCell()) stream.Write(StartsAt(cell, row, c) ? "\\clmgf" : "\\clmrg");
    if ((prefs.CharFormat & kCharColors) != 0 && cell.CellShading != kNoColor) {
      if (const int index = tables.FindColor(cell.CellShading))
        WriteNumber(stream, "\\clshdng0\\clcfpat0\\clcbpat", index);
    }
    right += CutToInt(table.GetColumnWidth(c) * 20 + 0.5f);
    WriteNumber(stream, "\\cellx", right);
    stream.Write(" ");
  }
}

}  // namespace

void WriteRTFTable(const RTFTables& tables, const CContentTable& table, COutputStream& stream,
                   const RTFExportPrefs& prefs) {
  stream.Write("{");
  for (int r = 0; r < table.GetRowCount(); ++r) {
    WriteRowDefinition(tables, table, r, stream, prefs);
    for (int c = 0; c < table.GetColumnCount(); ++c) {
      const CContentTableCell* cell = table.PeekVisibleCell(r, c);
      if (!cell->IsGridCell() && !StartsAt(*cell, r, c)) cell = table.PeekCell(r, c);
      WriteRTFParagraph(tables, *cell, stream, prefs, true);
    }
    stream.Write("\\row");
  }
  stream.Write("}");
}
