// A reference to an object of a host document that the model does not copy: a stream, or an array
// or dictionary the file holds as an object of its own. Written back it is the same reference, so
// the object keeps its bytes and stays one object, however often the holder is saved.
#pragma once

#include <memory>

#include "model/CosObject.h"
#include "platform/hostapi/HeldCosValue.h"

// The type a reference answers: none of the host's, as the model reads nothing of the object.
constexpr int kCosReference = 9;

class CCosReference : public CCosObject {
 public:
  // Takes over the value's handle, given up when the last copy goes.
  explicit CCosReference(CosValue value) : held_(std::make_shared<HeldCosValue>(value)) {}
  // The same object of the same document.
  bool IsEqual(const CCosObject* other) const override;
  bool IsLess(const CCosObject*) const override { return false; }
  bool IsGreater(const CCosObject*) const override { return false; }
  // Shares the handle.
  CCosObject* Clone() const override { return new CCosReference(*this); }
  void Dump(std::FILE* stream, int indent) const override;
  int GetType() const override { return kCosReference; }

  // The value to store in a host container: the reference itself in its own document's, the null
  // object in another's (a page copied in), where the reference names nothing.
  CosValue ValueIn(CosValue container) const;

 private:
  CCosReference(const CCosReference&) = default;

  std::shared_ptr<HeldCosValue> held_;
};
