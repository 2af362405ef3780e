/*
 * The default graphic renderer appends nothing and reports success.
 */
#include "plugin/GraphicZoneRender.h"

int RenderGraphicZone(CZoneAnnot* /*zone*/, CItemList& /*output*/) { return 1; }

GraphicZoneRenderer gRenderGraphicZone = &RenderGraphicZone;
