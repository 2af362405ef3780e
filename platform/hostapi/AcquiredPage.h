// A host page acquired for the length of a scope and released on every way out of it: the one
// guard of a host page for every part of the system.
#pragma once

#include <new>

#include "platform/hostapi/HostFrame.h"
#include "platform/hostapi/PDModel.h"

class AcquiredPage {
 public:
  // Raises kErrMissingObject when the host gives no page.
  AcquiredPage(DocHandle doc, std::int32_t index) : AcquiredPage(doc, index, std::nothrow) {
    if (page_ == nullptr) HostRaise(kErrMissingObject);
  }
  // Null when the host gives no page, for callers that answer that themselves.
  AcquiredPage(DocHandle doc, std::int32_t index, std::nothrow_t)
      : page_(CallHost<pdmodel::AcquirePage>(doc, index)) {}
  // A failed release leaves nothing to undo, so it stays silent.
  ~AcquiredPage() {
    if (page_ != nullptr) RunGuarded([&] { CallHost<pdmodel::ReleasePage>(page_); });
  }
  AcquiredPage(const AcquiredPage&) = delete;
  AcquiredPage& operator=(const AcquiredPage&) = delete;

  PageHandle get() const { return page_; }

 private:
  PageHandle page_;
};
