// A dictionary: an ordered map from atoms to the objects it owns.
#pragma once

#include "model/CosObject.h"

class CosConversionPath;

class CCosDict : public CCosObject {
 public:
  CCosDict() = default;
  // A deep copy of source; raises kErrBadArgument when it is null or not a dictionary.
  explicit CCosDict(const CCosObject* source);
  CCosDict(const CCosDict& source) : CCosDict(static_cast<const CCosObject*>(&source)) {}
  CCosDict& operator=(const CCosDict&) = delete;
  // A copy of a host dictionary, which keeps its streams and the arrays and dictionaries the file
  // holds on their own as references (see CosObjectFromHost). Raises kErrBadArgument when the value
  // is not a dictionary or when it nests direct containers deeper than kCosConversionDepth.
  explicit CCosDict(CosValue value);
  CCosDict(CosValue value, CosConversionPath& path);

  bool IsEqual(const CCosObject* other) const override;
  bool IsLess(const CCosObject*) const override { return false; }
  bool IsGreater(const CCosObject*) const override { return false; }
  CCosObject* Clone() const override { return new CCosDict(*this); }
  void Dump(std::FILE* stream, int indent) const override;
  int GetType() const override { return kCosDict; }
  // Walks the keys present when the walk starts, skipping those the procedure removed.
  bool Enum(CosObjectEnumProc proc, void* clientData) override;

  CCosObject* DictGet(Atom key) const override;
  bool DictKnown(Atom key) const override { return DictGet(key) != nullptr; }
  // A null object is stored as a new CCosNull; storing the object already under key changes
  // nothing.
  void DictPut(Atom key, CCosObject* object) override;
  void DictRemove(Atom key) override;
  Atom DictGetTypeName() const override;
  // A new direct host dictionary; raises kErrNoMemory when the host cannot make it.
  CosValue DictToCos(CosDocHandle doc) const override;
  CosDictItems& DictItems() override { return items_; }

 private:
  CosDictItems items_;
};
