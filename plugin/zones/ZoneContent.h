// What a zone's collection and highlight share: the zone's rectangle, the coverage rule and the
// dominant text direction of the collected phrases.
#pragma once

#include "model/FloatRect.h"
#include "model/ItemList.h"

class CPDFAnnot;

constexpr float kCoveredFraction = 0.75f;  // of a phrase's area, for it to belong to a zone

// The annotation's "Rect" in points.
CFloatRect ZoneFloatRect(const CPDFAnnot& zone);

// 0, 90, 180 or 270: the direction most phrases run in (rotations rounded to whole degrees), ties
// going to the larger angle; 0 when no phrase runs in one of them.
int DominantAngle(const CItemList& phrases);
