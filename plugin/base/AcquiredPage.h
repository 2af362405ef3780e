// A host page acquired for the length of a scope and released on every way out of it.
#pragma once

#include "platform/hostapi/HostFrame.h"
#include "platform/hostapi/PDModel.h"

class AcquiredPage {
 public:
  AcquiredPage(DocHandle doc, std::int32_t index)
      : page_(CallHost<pdmodel::AcquirePage>(doc, index)) {
    if (page_ == nullptr) HostRaise(kErrMissingObject);
  }
  // A failed release leaves nothing to undo, so it stays silent.
  ~AcquiredPage() {
    RunGuarded([&] { CallHost<pdmodel::ReleasePage>(page_); });
  }
  AcquiredPage(const AcquiredPage&) = delete;
  AcquiredPage& operator=(const AcquiredPage&) = delete;

  PageHandle get() const { return page_; }

 private:
  PageHandle page_;
};
