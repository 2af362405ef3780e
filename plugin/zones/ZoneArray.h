// The zones of one query (GetSelectedZones, GetZonesInPageRange): borrowed pointers in a host
// array, released at scope end.
#pragma once

#include <cstdint>

#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/HostTable.h"

class CZoneAnnot;

class ZoneArray {
 public:
  ZoneArray() = default;
  ~ZoneArray() { Release(); }
  ZoneArray(const ZoneArray&) = delete;
  ZoneArray& operator=(const ZoneArray&) = delete;

  void Take(CZoneAnnot** zones, std::int32_t count) {
    Release();
    zones_ = zones;
    count_ = zones != nullptr ? count : 0;
  }
  void Release() {
    if (zones_ != nullptr) CallHost<acrosupport::Free>(zones_);
    zones_ = nullptr;
    count_ = 0;
  }
  int Count() const { return count_; }
  CZoneAnnot* operator[](int i) const { return zones_[i]; }
  // The first zone's zone type, -1 when another zone's differs; the array must not be empty.
  int CommonType() const;

 private:
  CZoneAnnot** zones_ = nullptr;
  int count_ = 0;
};
