// The scalar kinds: integers, 16.16 fixed numbers, booleans, names and the null object.
#pragma once

#include "model/CosObject.h"

// Holds a signed 32-bit value. Clone returns a new object that only the caller points to, so the
// caller must delete it.
class CCosInteger : public CCosObject {
 public:
  explicit CCosInteger(std::int32_t value) : value_(value) {}
  bool IsEqual(const CCosObject* other) const override;
  bool IsLess(const CCosObject* other) const override;
  bool IsGreater(const CCosObject* other) const override;
  CCosObject* Clone() const override { return new CCosInteger(value_); }
  void Dump(std::FILE* stream, int indent) const override;
  int GetType() const override { return kCosInteger; }
  // value x 65536, saturated to the 32-bit range.
  Fixed GetFixed() const override;
  std::int32_t GetInteger() const override { return value_; }

 private:
  std::int32_t value_;
};

// Stores the raw Fixed value as given: GetFixed hands it back untouched, and only GetInteger
// converts it.
class CCosFixed : public CCosObject {
 public:
  explicit CCosFixed(Fixed value) : value_(value) {}
  bool IsEqual(const CCosObject* other) const override;
  bool IsLess(const CCosObject* other) const override;
  bool IsGreater(const CCosObject* other) const override;
  CCosObject* Clone() const override { return new CCosFixed(value_); }
  void Dump(std::FILE* stream, int indent) const override;
  int GetType() const override { return kCosFixed; }
  Fixed GetFixed() const override { return value_; }
  // Rounded to the nearest integer, halves upwards.
  std::int32_t GetInteger() const override;

 private:
  Fixed value_;
};

class CCosBoolean : public CCosObject {
 public:
  explicit CCosBoolean(HostBool value) : value_(value) {}
  bool IsEqual(const CCosObject* other) const override;
  // Booleans have no order. Both comparisons answer false whatever other is, so only IsEqual can
  // relate two booleans.
  bool IsLess(const CCosObject*) const override { return false; }
  bool IsGreater(const CCosObject*) const override { return false; }
  CCosObject* Clone() const override { return new CCosBoolean(value_); }
  void Dump(std::FILE* stream, int indent) const override;
  int GetType() const override { return kCosBoolean; }
  HostBool GetBoolean() const override { return value_; }

 private:
  HostBool value_;
};

class CCosName : public CCosObject {
 public:
  explicit CCosName(Atom name) : name_(name) {}
  bool IsEqual(const CCosObject* other) const override;
  // Names are likewise unordered: IsLess and IsGreater always answer false, and only IsEqual
  // relates two names through their Atom.
  bool IsLess(const CCosObject*) const override { return false; }
  bool IsGreater(const CCosObject*) const override { return false; }
  CCosObject* Clone() const override { return new CCosName(name_); }
  void Dump(std::FILE* stream, int indent) const override;
  int GetType() const override { return kCosName; }
  Atom GetName() const override { return name_; }

 private:
  Atom name_;
};

// Has no fields of its own, so GetType is all that tells it apart. Its ordering tests always
// answer false, and Clone simply makes a fresh instance.
class CCosNull : public CCosObject {
 public:
  bool IsEqual(const CCosObject* other) const override;
  bool IsLess(const CCosObject*) const override { return false; }
  bool IsGreater(const CCosObject*) const override { return false; }
  CCosObject* Clone() const override { return new CCosNull(); }
  void Dump(std::FILE* stream, int indent) const override;
  int GetType() const override { return kCosNull; }
};
