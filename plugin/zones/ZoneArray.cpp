#include "plugin/zones/ZoneArray.h"

#include "plugin/zones/ZoneAnnot.h"

int ZoneArray::CommonType() const {
  const int type = zones_[0]->GetIntValue("ZoneType");
  for (int i = 1; i < count_; ++i) {
    if (zones_[i]->GetIntValue("ZoneType") != type) return -1;
  }
  return type;
}
