// Table detection: the grid of a table zone's lines, every phrase in the cell it falls in, and one
// spanning cell for the cells that a phrase crosses.
#pragma once

#include <vector>

#include "layout/TableElement.h"
#include "model/ItemList.h"
#include "model/Phrase.h"

// The columns that the phrase's sides fall in, two points inward; a side in no column (outside the
// positions or exactly on one) counts as column 0.
void FindPhraseColumns(const CPhrase& phrase, const std::vector<int>& positions, int& first,
                       int& last);

// Fills the table element from the lines (blank lines included, one row each): its box, its row and
// column counts and its cells, the single cells row by row and then the spanning ones.
void DetectTableGrid(const CItemList& lines, CTableElement& table);
