// The per-page reading state that the page reader, the text reader and the graphics callbacks
// share. One page is read at a time; the page reader resets it at every page start.
#pragma once

#include <cstdint>
#include <memory>

#include "model/FloatRect.h"
#include "model/ItemList.h"
#include "platform/hostapi/HostTypes.h"
#include "reader/CellGrid.h"

extern std::int32_t gReadOptions;
extern std::int32_t gGraphicsCap;  // negative: no limit
extern std::int32_t gReadResult;
// Null at page level; while a Form XObject is read, its matrix times the reference's.
extern const FixedMatrix* gFormMatrix;
extern CFloatRect gClipRect;                  // page space
extern CItemList gGraphicRects;               // of CGraphicRect in painting order, owned
extern COwningItemList gStateStack;           // of CGraphicRect holding the saved clip
extern std::unique_ptr<CCellGrid> gCellGrid;  // null between pages
extern std::int32_t gImageCount;
extern std::int32_t gPathCount;
extern bool gPrevPathClipped;
extern int gNextStyleId;
extern int gNextPhraseId;

constexpr std::int32_t kReadFontNotCached =
    1;  // bit of gReadResult: a text object's font got no entry
// Bit of gReadResult: a host exception inside one content object skipped that object only.
constexpr std::int32_t kReadObjectsSkipped = 4;

// Deletes the graphic rectangles and the saved states.
void ClearGraphicRects();
