// In-memory copies of PDF objects: one interface of 28 operations that every kind answers, raising
// the matching code when an operation does not fit its kind.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "platform/hostapi/Cos.h"

class CCosObject;

// Called by Enum: (key name, value, client data) for a dictionary entry, (element, null, client
// data) for an array element. Answering false stops the walk.
using CosObjectEnumProc = HostBool (*)(CCosObject* key, CCosObject* value, void* clientData);

// In ascending atom order. A vector rather than a map: a zone's dozen keys take one block, not a
// node each, and the main job makes a zone on every page.
using CosDictItems = std::vector<std::pair<Atom, std::unique_ptr<CCosObject>>>;
using CosArrayItems = std::vector<std::unique_ptr<CCosObject>>;

// Objects handed to DictPut, ArrayPut and ArrayInsert belong to the container once the call
// returns; a refused call (one that raises) leaves them with the caller.
class CCosObject {
 public:
  virtual ~CCosObject() = default;

  virtual bool IsEqual(const CCosObject* other) const;
  virtual bool IsLess(const CCosObject* other) const;
  virtual bool IsGreater(const CCosObject* other) const;
  // A deep copy, owned by the caller.
  virtual CCosObject* Clone() const;
  virtual void Dump(std::FILE* stream, int indent) const;
  virtual int GetType() const;
  virtual bool Enum(CosObjectEnumProc proc, void* clientData);
  virtual HostBool GetBoolean() const;
  virtual Fixed GetFixed() const;
  virtual std::int32_t GetInteger() const;
  virtual Atom GetName() const;
  // The bytes (not terminated) and their count.
  virtual const char* GetString(std::int32_t* length) const;

  // Borrowed element, or null outside 0..length-1.
  virtual CCosObject* ArrayGet(int index) const;
  virtual void ArrayInsert(int index, CCosObject* object);
  virtual int ArrayLength() const;
  virtual void ArrayPut(int index, CCosObject* object);
  virtual void ArrayRemove(CCosObject* object);
  virtual void ArrayRemoveAt(int index);
  virtual CosValue ArrayToCos(CosDocHandle doc) const;

  // Borrowed value, or null when the key is absent.
  virtual CCosObject* DictGet(Atom key) const;
  virtual bool DictKnown(Atom key) const;
  virtual void DictPut(Atom key, CCosObject* object);
  virtual void DictRemove(Atom key);
  virtual Atom DictGetTypeName() const;
  virtual CosValue DictToCos(CosDocHandle doc) const;

  virtual CosArrayItems& ArrayItems();
  virtual CosDictItems& DictItems();

  bool operator==(const CCosObject& other) const { return IsEqual(&other); }

 protected:
  // Writes indent TABs and the line's head: "<kind> Cos Object (0x<address>):\t".
  void DumpHead(std::FILE* stream, int indent, const char* kind) const;
};

// Deletes any object; ignores null.
void DeleteCosObject(CCosObject* object);
