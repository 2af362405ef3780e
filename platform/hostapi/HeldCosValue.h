// A Cos value held for the length of a scope and given up (Cos 15) on every way out of it, so the
// host frees its handle once the scope is done with it; the object lives on in its containers.
#pragma once

#include "platform/hostapi/Cos.h"
#include "platform/hostapi/HostFrame.h"

class HeldCosValue {
 public:
  explicit HeldCosValue(CosValue value) : value_(value) {}
  // A value of a document closed meanwhile has no handle left to give up, so it stays silent.
  ~HeldCosValue() {
    if (!IsNullCosValue(value_)) RunGuarded([&] { CallHost<cosobj::Destroy>(value_); });
  }
  HeldCosValue(const HeldCosValue&) = delete;
  HeldCosValue& operator=(const HeldCosValue&) = delete;

  CosValue get() const { return value_; }
  // Hands the value to the caller, who keeps its handle from then on.
  CosValue Take() {
    const CosValue value = value_;
    value_ = CosValue{};
    return value;
  }

 private:
  CosValue value_;
};
