// The zone keys the zone properties dialog shows and answers, as a plain record: the dialog never
// sees the zone itself, the zone class reads and writes its keys.
#pragma once

#include <cstdint>

enum TextLayoutCode { LAYOUT_FLOW = 0, LAYOUT_PRESERVE = 1 };
enum ResolutionCode { RES_ZOOM = 0, RES_100 = 1, RES_200 = 2, RES_300 = 3, RES_CUSTOM = 4 };

struct ZoneProperties {
  std::int32_t zoneType, vertical, usePreferences, textLayout, resolution, customRes, colorDepth;
};
