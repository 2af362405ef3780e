// Rebuilding a zone's phrases line by line, its columns kept through tab stops.
#pragma once

#include "model/ItemList.h"

// Appends one new content paragraph per line of the elements (phrases), and empty ones for wide
// vertical gaps, top to bottom, to output. Words that start or end at one position on several lines
// are moved to it and reached through left or right tab stops. Always answers 1. The phrases keep
// their moved sides and marks; their work records are null again on return.
int BuildTabAlignedParagraphs(const CItemList& elements, CItemList& output);
