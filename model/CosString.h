// A string: bytes with a length, possibly holding zeros and never terminated.
#pragma once

#include "model/CosObject.h"

class CCosString : public CCosObject {
 public:
  // Copies the bytes; null bytes or a length of 0 or less give the empty string. Raises
  // kErrNoMemory when the copy cannot be made.
  CCosString(const char* bytes, std::int32_t length);
  bool IsEqual(const CCosObject* other) const override;
  bool IsLess(const CCosObject*) const override { return false; }
  bool IsGreater(const CCosObject*) const override { return false; }
  CCosObject* Clone() const override { return new CCosString(bytes_.get(), length_); }
  // Shows the bytes up to the length or the first zero byte.
  void Dump(std::FILE* stream, int indent) const override;
  int GetType() const override { return kCosString; }
  // Null for the empty string.
  const char* GetString(std::int32_t* length) const override;

 private:
  std::unique_ptr<char[]> bytes_;
  std::int32_t length_ = 0;
};
