// Spreads the text of a merged table cell over the columns it covers.
#pragma once

#include <vector>

#include "filters/MarkedText.h"

// Largest number of word assignments searched for the best fit; more take an even split.
constexpr unsigned kMaxColumnSplitCandidates = 0x3FFF;

// One part per column (widths.size() of them), or none when there are no columns. Double-byte text
// is cut at the widths in characters; other text is split into words, and the words go to the
// columns whose lengths deviate least from the widths. Two columns and text without a blank are
// first cut at the likely word joins ("Total123" gives "Total" and "123").
std::vector<CMarkedText> SplitTextOverColumns(const CMarkedText& text,
                                              const std::vector<int>& widths);
