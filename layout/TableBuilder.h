// Rebuilding a table zone's phrases into one content table.
#pragma once

#include <vector>

#include "layout/ContentParagraph.h"
#include "model/ItemList.h"
#include "model/Phrase.h"

// Appends one new content table built from the elements (phrases) to output, nothing when there are
// none. Always answers 1.
int BuildTableFromZone(const CItemList& elements, CItemList& output);

// The text and runs of one cell from its phrases, line by line and left to right. Leaders (dots,
// dashes, underscores) are dropped and a space phrase becomes one blank; a background that every
// phrase shares becomes the paragraph's shading.
void BuildCellRuns(CContentParagraph& cell, const std::vector<const CPhrase*>& phrases);
