// An array of the objects it owns, index 0 first.
#pragma once

#include "model/CosObject.h"

class CosConversionPath;

class CCosArray : public CCosObject {
 public:
  CCosArray() = default;
  CCosArray(const CCosArray&) = delete;
  CCosArray& operator=(const CCosArray&) = delete;
  // A copy of a host array, element for element, made and refused as CCosDict(CosValue).
  explicit CCosArray(CosValue value);
  CCosArray(CosValue value, CosConversionPath& path);

  bool IsEqual(const CCosObject* other) const override;
  bool IsLess(const CCosObject*) const override { return false; }
  bool IsGreater(const CCosObject*) const override { return false; }
  CCosObject* Clone() const override;
  void Dump(std::FILE* stream, int indent) const override;
  int GetType() const override { return kCosArray; }
  bool Enum(CosObjectEnumProc proc, void* clientData) override;

  CCosObject* ArrayGet(int index) const override;
  // A null object is stored as a new CCosNull; an index at or beyond the length appends.
  void ArrayInsert(int index, CCosObject* object) override;
  int ArrayLength() const override { return static_cast<int>(items_.size()); }
  // Beyond the length, null objects fill the gap; storing the object already at index changes
  // nothing.
  void ArrayPut(int index, CCosObject* object) override;
  void ArrayRemove(CCosObject* object) override;
  void ArrayRemoveAt(int index) override;
  // A new direct host array; raises kErrNoMemory when the host cannot make it.
  CosValue ArrayToCos(CosDocHandle doc) const override;
  CosArrayItems& ArrayItems() override { return items_; }

 private:
  CosArrayItems items_;
};
