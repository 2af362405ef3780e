// Finding the lines of a zone: the line finder that every layout builder and the zone classifier
// share.
#pragma once

#include "model/ItemList.h"

// Empties lines, then appends one new line element (type 0, its elements as members from left to
// right, its box their union) per line of the elements, top to bottom. The caller deletes the line
// elements.
void GroupElementsIntoLines(const CItemList& elements, CItemList& lines);
