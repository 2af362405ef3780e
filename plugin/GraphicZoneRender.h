// The rendering of a graphic zone into an image item, reached through a seam so that the extraction
// does not depend on how the page is drawn.
#pragma once

#include "model/ItemList.h"

class CZoneAnnot;

// Appends the zone's content items to output; answers 1, or 0 when the zone could not be rendered.
using GraphicZoneRenderer = int (*)(CZoneAnnot* zone, CItemList& output);

// Builds nothing yet (no graphic output is offered) and answers 1.
int RenderGraphicZone(CZoneAnnot* zone, CItemList& output);

extern GraphicZoneRenderer gRenderGraphicZone;  // RenderGraphicZone unless replaced
