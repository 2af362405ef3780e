// The zone keys the zone properties dialog shows and answers, as a plain record: the dialog never
// sees the zone itself, the zone class reads and writes its keys.
#pragma once

#include <cstdint>

struct ZoneProperties {
  std::int32_t zoneType, vertical, usePreferences, textLayout, resolution, customRes, colorDepth;
};
