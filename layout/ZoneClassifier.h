// Classifying a new zone by its phrases: text, table or graphic, and horizontal or vertical
// writing.
#pragma once

#include "model/FloatRect.h"
#include "model/ItemList.h"
#include "model/ZoneKeys.h"

// Graphic when the elements cover less than a tenth of the zone (or the zone has no area); table
// when many consecutive lines hold similar numbers of text phrases, few of them long; else text.
ZoneTypeCode DetectZoneType(const CFloatRect& zone, const CItemList& elements);

// 1 when the phrases vote for vertical writing (tall pieces, the vertical flag, characters stacked
// one under the other), else 0. Phrases without a usable maximum glyph width do not vote.
int DetectVerticalText(const CItemList& elements);
