// The font and colour tables of one RTF document, gathered from the whole output list before the
// header is written; the writer refers to fonts and colours by their index in them.
#pragma once

#include <array>

#include "model/FontStyle.h"
#include "model/ItemList.h"
#include "model/Phrase.h"

constexpr int kRTFTableSize = 1024;

// Entries 1..count are used; entry 0 is the header's default font and the automatic colour. A full
// table (1023 entries) keeps replacing its last entry.
struct RTFTables {
  std::array<const CFontStyle*, kRTFTableSize> fonts{};  // borrowed from the items' runs
  int fontCount = 0;
  std::array<ColorRef, kRTFTableSize> colors{};
  int colorCount = 0;
  int codePage = 0;  // the system's ANSI code page; the document is always ANSI

  void AddFont(const CFontStyle& style);
  void AddColor(ColorRef color);
  // The index of an equal style or colour; 0 when it is not in the table.
  int FindFont(const CFontStyle& style) const;
  int FindColor(ColorRef color) const;
};

// Clears the tables and fills them from every item of the list (null separators are skipped).
// Reaching a table's cells through GetVisibleCell also records where each merged cell was reached.
void RTFCollectTables(RTFTables& tables, CItemList& output);
