/*
 * Turns a table zone's phrases into one content table. The phrases are grouped into lines, and
 * empty lines are inserted for wide vertical gaps. The table grid is detected over those lines,
 * and each grid cell's phrases become the text and runs of a table cell, merged when the cell
 * spans rows or columns. Empty columns are removed only after every cell is filled. The lines are
 * owned here and freed on return; only the table passes to output.
 */
#include "layout/TableBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "layout/ContentTable.h"
#include "layout/LineGrouping.h"
#include "layout/ParagraphRuns.h"
#include "layout/TableGrid.h"
#include "model/Items.h"

namespace {

constexpr float kLargestDefaultSize = 12.0f;
// A line lower than this measures no text line, so it gives no blank rows; and no gap gives more
// than this many, however thin the line above it.
constexpr float kShortestMeasuringLine = 1.0f;
constexpr int kMostBlankRows = 20;

std::vector<const CPhrase*> PhrasesOf(const CLayoutElement& element) {
  CItemList members;
  element.GetRelation(kMembers, members);
  std::vector<const CPhrase*> phrases;
  for (const CLayoutElement* member : Items<const CLayoutElement>(members)) {
    if (member->GetType() == ELEMENT_PHRASE) phrases.push_back(static_cast<const CPhrase*>(member));
  }
  return phrases;
}

bool EndsWithBlank(const CWideString& text) { return text.GetAt(text.GetLength() - 1) == u' '; }

// The blank between a text phrase and the phrase before it in the cell: one for a gap of half a
// blank or more, and one when the phrase starts left of the one before (a new line of the cell).
void SeparateFromPrevious(CWideString& text, const CPhrase& q, const CPhrase& f) {
  const float width = (q.Style != nullptr ? q.Style->WidthUnit : 0.0f) * q.Size;
  const bool fixedPitch = q.Style != nullptr && (q.Style->Flags & STYLE_FIXED_PITCH) != 0;
  // The gap is measured in blanks: a whole width unit times size for fixed-pitch styles, half of
  // it otherwise. Example: a proportional style with width 10 and a gap of 3 gives k 0.6 and a
  // blank; a gap of 2 gives 0.4 and none.
  float k = (f.Box.left - q.Box.right) / (fixedPitch ? width : width / 2);
  // A phrase starting half a blank or more left of the previous one's right side begins a new cell
  // line, so it is forced to one blank.
  if (k <= -0.5f) k = 1;
  if (k + 0.5f >= 1 && !EndsWithBlank(text) && f.Text.GetAt(0) != u' ') text += u' ';
}

// Empty lines for every 1.5 line heights of white between two lines.
void InsertBlankLines(CItemList& lines, std::vector<std::unique_ptr<CLayoutElement>>& owned) {
  std::vector<ItemPosition> found;
  for (ItemPosition pos = lines.GetHeadPosition(); pos != nullptr; lines.GetNext(pos))
    found.push_back(pos);
  for (size_t i = 0; i + 1 < found.size(); ++i) {
    const CFloatRect& e = static_cast<const CLayoutElement*>(lines.GetAt(found[i]))->Box;
    const CFloatRect& f = static_cast<const CLayoutElement*>(lines.GetAt(found[i + 1]))->Box;
    // Gap from the upper line's bottom to the lower line's top, over 1.5 heights of the upper
    // line. Example: height 10 and gap 30 give n 2, so two empty lines; a gap of 14 gives 0.93 and
    // none; a ratio above 20 gives 20.
    const float n =
        e.Height() >= kShortestMeasuringLine ? (e.bottom - f.top) / (1.5f * e.Height()) : 0;
    const int blanks =
        n >= 1 ? static_cast<int>(std::min(n, static_cast<float>(kMostBlankRows))) : 0;
    for (int k = 0; k < blanks; ++k) {
      owned.push_back(std::make_unique<CLayoutElement>());
      // Positions were taken before any insert, so only original lines are measured, and each
      // blank lands right after the upper line of its gap.
      lines.InsertAfter(found[i], owned.back().get());
    }
  }
}

void SetDefaultRun(CContentParagraph& cell, float size) {
  cell.SetSingleRun(nullptr, size, 0, kNoColor, 0, 1.0f);
}

void MoveShadingToCell(CContentTableCell& cell) {
  if (cell.Shading == kNoColor) return;
  cell.SetCellShading(cell.Shading);
  cell.Shading = kNoColor;
}

// A one-position cell is written in place, with a default run when it has no phrases; each such
// cell sets its column's width, so the last one in the column wins.
void FillSingleCell(CContentTable& table, const CCellElement& c, float defaultSize) {
  CContentTableCell& cell = *table.GetCell(c.FirstRow, c.FirstColumn);
  const std::vector<const CPhrase*> phrases = PhrasesOf(c);
  BuildCellRuns(cell, phrases);
  if (phrases.empty()) SetDefaultRun(cell, defaultSize);
  table.SetColumnWidth(c.FirstColumn, c.Box.Width());
  MoveShadingToCell(cell);
}

void FillSpanningCell(CContentTable& table, const CCellElement& c, float defaultSize) {
  CContentParagraph content;
  const std::vector<const CPhrase*> phrases = PhrasesOf(c);
  BuildCellRuns(content, phrases);
  if (phrases.empty()) SetDefaultRun(content, defaultSize);
  const CellPosition first{c.FirstRow, c.FirstColumn};
  const CellPosition last{c.LastRow, c.LastColumn};
  // When the merge fails the function stops here, so no shading moves and no position in the range
  // gets a default run.
  if (!table.MergeCells(first, last, &content)) return;
  MoveShadingToCell(*table.GetVisibleCell(first));
  for (int r = first.Row; r <= last.Row; ++r) {
    for (int col = first.Column; col <= last.Column; ++col)
      SetDefaultRun(*table.GetCell(r, col), defaultSize);
  }
}

// A column keeps its place when some row shows text of its own in it, not only a cell spanning it.
bool HasOwnText(const CContentTable& table, int column) {
  for (int r = 0; r < table.GetRowCount(); ++r) {
    const CContentTableCell* cell = table.PeekVisibleCell(r, column);
    // A cell spanning more than one column does not count, so a column crossed only by a span is
    // judged empty.
    if (cell->GetColumnSpan() == 1 && !cell->Text.IsEmpty()) return true;
  }
  return false;
}

// Every empty column goes, the one that slides into its place examined next, down to one column.
void DeleteEmptyColumns(CContentTable& table) {
  // The index advances only past a kept column, because after a delete the next column has slid
  // into the same index; the last remaining column is never deleted.
  for (int column = 0; column < table.GetColumnCount() && table.GetColumnCount() > 1;) {
    if (HasOwnText(table, column)) {
      ++column;
    } else {
      table.DeleteColumn(column);
    }
  }
}

}  // namespace

void BuildCellRuns(CContentParagraph& cell, const std::vector<const CPhrase*>& phrases) {
  CWideString& text = cell.GetText();
  text.Empty();
  cell.Runs.clear();
  cell.TabStops.clear();
  const CPhrase* q = nullptr;
  for (const CPhrase* f : phrases) {
    // q follows every phrase, so the gap is measured against the previous phrase of any type, but
    // only once text has begun.
    if (f->Type == TYPE_TEXT && q != nullptr && !text.IsEmpty()) SeparateFromPrevious(text, *q, *f);
    CWideString piece;
    if (f->Type == TYPE_TEXT) {
      piece = f->Text;
      if (text.IsEmpty()) piece.TrimLeft();
    } else if (f->Type == TYPE_SPACE && !text.IsEmpty()) {
      piece = " ";
    }
    if (!piece.IsEmpty()) {
      const ContentRun format = RunFormatOf(*f);
      // A run opens only when the format changes, with Start at the text length before the piece,
      // so consecutive phrases of one format share a run.
      if (cell.Runs.empty() || !IsSameRunFormat(*cell.Runs.back(), format)) {
        cell.Runs.push_back(std::make_unique<ContentRun>(format));
        cell.Runs.back()->Start = text.GetLength();
      }
      text += piece;
    }
    q = f;
  }
  text.TrimRight();

  if (phrases.empty()) return;
  const ColorRef background = phrases.front()->BackColor;
  // Shading needs a real color on the first phrase and the same color on every phrase; one
  // differing phrase leaves all run backgrounds as they are.
  if (background == kNoColor || std::any_of(phrases.begin(), phrases.end(), [&](const CPhrase* p) {
        return p->BackColor != background;
      })) {
    return;
  }
  cell.SetShading(background);
  for (const auto& run : cell.Runs) run->BackColor = kNoColor;
}

int BuildTableFromZone(const CItemList& elements, CItemList& output) {
  if (elements.IsEmpty()) return 1;
  auto table = std::make_unique<CContentTable>();
  // Smallest phrase size, capped at 12: sizes 10 and 14 give 10, and a zone without phrases keeps
  // 12.
  float defaultSize = kLargestDefaultSize;
  for (const CLayoutElement* element : Items<const CLayoutElement>(elements)) {
    if (element->GetType() == ELEMENT_PHRASE) {
      defaultSize = std::min(defaultSize, static_cast<const CPhrase*>(element)->Size);
    }
  }

  CItemList lines;
  GroupElementsIntoLines(elements, lines);
  std::vector<std::unique_ptr<CLayoutElement>> owned;
  for (CLayoutElement* line : Items<CLayoutElement>(lines)) owned.emplace_back(line);
  InsertBlankLines(lines, owned);

  CTableElement grid;
  DetectTableGrid(lines, grid);
  for (const auto& c : grid.Cells) {
    if (c->FirstRow == c->LastRow && c->FirstColumn == c->LastColumn) {
      FillSingleCell(*table, *c, defaultSize);
    } else {
      FillSpanningCell(*table, *c, defaultSize);
    }
  }
  // Runs after all cells are filled, since a column's emptiness is judged from the cells' text.
  DeleteEmptyColumns(*table);
  output.AddTail(static_cast<CContentElement*>(table.release()));
  return 1;
}
