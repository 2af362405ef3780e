/*
 * Answers the zone type shared by every zone, or -1 as soon as two differ.
 */
#include "plugin/zones/ZoneArray.h"

#include "plugin/zones/ZoneAnnot.h"

int ZoneArray::CommonType() const {
  const ZoneTypeCode type = GetZoneKey(*zones_[0], kKeyZoneType);
  for (int i = 1; i < count_; ++i) {
    if (GetZoneKey(*zones_[i], kKeyZoneType) != type) return -1;
  }
  return type;
}
