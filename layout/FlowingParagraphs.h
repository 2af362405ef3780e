// Rebuilding a zone's phrases into reflowed paragraphs.
#pragma once

#include "layout/Dehyphenate.h"
#include "model/ItemList.h"

// Appends one new content paragraph per paragraph of the elements (phrases), in reading order, to
// output; words broken at line ends are mended through the callback, which may be null. Always
// answers 1.
int BuildFlowingParagraphs(const CItemList& elements, CItemList& output,
                           DictionaryCallback callback);
