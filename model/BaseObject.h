// The common root of the system's own classes: any of them can be deleted through this base.
#pragma once

class CBaseObject {
 public:
  CBaseObject() = default;
  virtual ~CBaseObject() = default;
};
