// The host's cursors: its standard cursors, one stable handle per id, and the cursor now set.
#pragma once

#include <map>
#include <memory>

#include "platform/hostapi/AcroView.h"

struct CursorObject {
  std::int32_t id;
};

class CursorTable {
 public:
  CursorTable() : current_(Standard(kCursorArrow)) {}

  CursorHandle Standard(std::int32_t id);
  // Any cursor may be set, the platform's as well; null is refused with kErrBadArgument.
  void Set(CursorHandle cursor);
  CursorHandle Current() const { return current_; }
  // How often a cursor was set.
  int SetCount() const { return setCount_; }

 private:
  std::map<std::int32_t, std::unique_ptr<CursorObject>> standard_;
  CursorHandle current_;
  int setCount_ = 0;
};
