/*
 * Defines process-wide variables named like PageReaderState's fields, and ClearGraphicRects.
 */
#include "reader/PageReaderState.h"

#include "reader/GraphicRect.h"

std::int32_t gReadOptions = 0;
std::int32_t gGraphicsCap = -1;
std::int32_t gReadResult = 0;
const FixedMatrix* gFormMatrix = nullptr;
CFloatRect gClipRect;
CItemList gGraphicRects;
COwningItemList gStateStack;
std::unique_ptr<CCellGrid> gCellGrid;
std::int32_t gImageCount = 1;
std::int32_t gPathCount = 1;
bool gPrevPathClipped = false;
int gNextStyleId = 1;
int gNextPhraseId = 1;

// Deletes each CGraphicRect as it is removed from gGraphicRects and gStateStack, leaving both
// lists empty.
void ClearGraphicRects() {
  while (!gGraphicRects.IsEmpty()) delete static_cast<CGraphicRect*>(gGraphicRects.RemoveHead());
  while (!gStateStack.IsEmpty()) delete static_cast<CGraphicRect*>(gStateStack.RemoveHead());
}
