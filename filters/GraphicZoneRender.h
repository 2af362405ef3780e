// Rendering a graphic zone: the host draws the page area under the zone into an off-screen bitmap
// at the zone's resolution and colour depth, and the bitmap becomes one image item.
#pragma once

#include "model/ItemList.h"
#include "model/PDFAnnot.h"

// Appends one CContentImage to output and answers 1, or appends nothing and answers 0. Reads the
// zone keys "Resolution" (1, 2, 3: 100, 200, 300 dpi; 4: "CustomRes"; anything else, an absent
// "CustomRes" or one of 0 or less: the view's zoom) and "ColorDepth" (0, 1, 2, 3: 1, 4, 8, 24 bits;
// otherwise 8). A device inch of 0 pixels, or a bitmap of more than 2^31 - 1 bytes, answers 0
// before anything is drawn. Host errors never leave it.
int RenderGraphicZone(CPDFAnnot* zone, CItemList& output);
