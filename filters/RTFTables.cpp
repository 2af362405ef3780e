/*
 * Gathers the distinct fonts and colours of an output list. RTFCollectTables resets the tables and
 * takes the ANSI code page. It then adds each paragraph's shading and, through AddTextEntries, the
 * style and colours of the label run and every run. A table adds each cell's two shadings and its
 * text. AddFont and AddColor append only what FindFont and FindColor do not find.
 */
#include "filters/RTFTables.h"

#include "layout/ContentTable.h"
#include "model/Items.h"
#include "platform/win/CodePage.h"

namespace {

constexpr int kLastEntry = kRTFTableSize - 1;

template <class T>
void AddEntry(std::array<T, kRTFTableSize>& entries, int& count, T value) {
  // The count stops at 1023, so the first entry lands at index 1 and index 0 stays free. Once the
  // table is full, each new entry overwrites index 1023 and the entry that was there drops out.
  if (count < kLastEntry) ++count;
  entries[count] = value;
}

// A run without format registers nothing; a style without a PDF font name is never a table font.
int AddRunEntries(const WCHAR*, int hasStyle, const CFontStyle* style, float, std::uint32_t,
                  ColorRef textColor, ColorRef backColor, float, void* tables, void*) {
  if (hasStyle == 0) return 1;
  auto& target = *static_cast<RTFTables*>(tables);
  // Styles are compared with IsEqual, so runs with equal styles share one index, and the pointer
  // kept is the first such run's style.
  if (style->PdfName.GetLength() != 0) target.AddFont(*style);
  target.AddColor(textColor);
  target.AddColor(backColor);
  return 1;
}

void AddTextEntries(RTFTables& tables, const CContentParagraph& paragraph) {
  if (const ContentRun* label = paragraph.LabelRun.get()) {
    AddRunEntries(nullptr, 1, &label->Style, 0, 0, label->TextColor, label->BackColor, 0, &tables,
                  nullptr);
  }
  paragraph.EnumRuns(AddRunEntries, &tables, nullptr);
}

void AddTableEntries(RTFTables& tables, CContentTable& table) {
  for (int r = 0; r < table.GetRowCount(); ++r) {
    for (int c = 0; c < table.GetColumnCount(); ++c) {
      // Unlike the PeekVisibleCell the writers use, this call also records where a merged cell was
      // reached, which is why the table is taken non-const.
      const CContentTableCell* cell = table.GetVisibleCell(r, c);
      tables.AddColor(cell->Shading);
      tables.AddColor(cell->CellShading);
      AddTextEntries(tables, *cell);
    }
  }
}

}  // namespace

void RTFTables::AddFont(const CFontStyle& style) {
  if (FindFont(style) == 0) AddEntry(fonts, fontCount, &style);
}

void RTFTables::AddColor(ColorRef color) {
  if (FindColor(color) == 0) AddEntry(colors, colorCount, color);
}

int RTFTables::FindFont(const CFontStyle& style) const {
  for (int i = 1; i <= fontCount; ++i) {
    if (fonts[i]->IsEqual(style)) return i;
  }
  return 0;
}

int RTFTables::FindColor(ColorRef color) const {
  for (int i = 1; i <= colorCount; ++i) {
    if (colors[i] == color) return i;
  }
  return 0;
}

void RTFCollectTables(RTFTables& tables, CItemList& output) {
  tables = RTFTables{};
  tables.codePage = static_cast<int>(AnsiCodePage());
  for (CContentElement* item : Items<CContentElement>(output)) {
    if (item == nullptr) continue;
    if (item->GetKind() == CONTENT_PARAGRAPH) {
      const auto* paragraph = static_cast<const CContentParagraph*>(item);
      tables.AddColor(paragraph->Shading);
      AddTextEntries(tables, *paragraph);
    } else if (item->GetKind() == CONTENT_TABLE) {
      AddTableEntries(tables, *static_cast<CContentTable*>(item));
    }
  }
}
