// Cos table: the objects of the open documents, through handles that keep them alive.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/host/CosValues.h"
#include "platform/host/EngineCall.h"
#include "platform/host/FixedMath.h"
#include "platform/host/StopFlag.h"

namespace {

// The engine context of the current host; every engine call in these entries uses it.
fz_context* Ctx() { return Host::Current().Engine().Context(); }

const char* AtomText(Atom atom) {
  // An atom with no text raises kErrBadArgument before any engine call.
  const char* text = Host::Current().Atoms().ToString(atom);
  if (text == nullptr) Host::Raise(kErrBadArgument);
  return text;
}

// The object with references resolved; null for the null object and for a missing object. Only a
// reference makes the engine load, and fail, so a direct object skips the engine's error frame.
// Raises kErrReadingStopped once the host is told to stop: a handler may read millions of values,
// such as a save's about-to-be-written one walking a page's annotations.
pdf_obj* Resolve(pdf_obj* object) {
  // Checked before the null test, so every read through Resolve honours the stop flag, even a read
  // of the null object.
  RaiseIfHostStopped();
  if (object == nullptr) return nullptr;
  fz_context* ctx = Ctx();
  pdf_obj* resolved = object;
  if (pdf_is_indirect(ctx, object))
    EngineCall(ctx, kErrMissingObject, [&] { resolved = pdf_resolve_indirect(ctx, object); });
  // The PDF null counts as no object, so callers cannot tell a stored null from a reference to a
  // missing object.
  return resolved == PDF_NULL ? nullptr : resolved;
}

// Runs body, engine reads of a resolved object, under the engine's error frame only when the object
// is still a reference (one to a reference), the one case where a read makes the engine load.
template <class Body>
void ReadResolved(fz_context* ctx, pdf_obj* resolved, Body&& body) {
  if (pdf_is_indirect(ctx, resolved)) EngineCall(ctx, kErrMissingObject, body);
  else body();
}

std::int32_t TypeOf(pdf_obj* object) {
  pdf_obj* resolved = Resolve(object);
  if (resolved == nullptr) return kCosNull;
  fz_context* ctx = Ctx();
  std::int32_t type = kCosStream;
  // A direct object is its own resolved value, so nothing below can load.
  ReadResolved(ctx, object, [&] {
    // The stream test needs the reference's document and object number, and a stream's resolved
    // value is its dictionary, so this test must come before pdf_is_dict. A direct dictionary
    // always comes out as kCosDict.
    if (pdf_is_int(ctx, resolved)) type = kCosInteger;
    else if (pdf_is_real(ctx, resolved)) type = kCosFixed;
    else if (pdf_is_bool(ctx, resolved)) type = kCosBoolean;
    else if (pdf_is_name(ctx, resolved)) type = kCosName;
    else if (pdf_is_string(ctx, resolved)) type = kCosString;
    else if (pdf_is_indirect(ctx, object) &&
             pdf_obj_num_is_stream(ctx, pdf_get_indirect_document(ctx, object),
                                   pdf_to_num(ctx, object)))
      type = kCosStream;
    else if (pdf_is_dict(ctx, resolved)) type = kCosDict;
    else if (pdf_is_array(ctx, resolved)) type = kCosArray;
  });
  return type;
}

// The value's document and resolved object, which must pass test (a stream passes as a dictionary).
CosTarget Expect(CosValue value, int (*test)(fz_context*, pdf_obj*), ErrorCode wrongType) {
  // The null object passes FindCosValue with no object, which Resolve leaves null, so it raises
  // wrongType rather than kErrBadArgument.
  const CosTarget target = FindCosValue(value);
  pdf_obj* resolved = Resolve(target.object);
  if (resolved == nullptr) Host::Raise(wrongType);
  fz_context* ctx = Ctx();
  int passes = 0;
  ReadResolved(ctx, resolved, [&] { passes = test(ctx, resolved); });
  if (!passes) Host::Raise(wrongType);
  // Returns the resolved object, not the handle's reference, so callers read and write the target
  // itself.
  return CosTarget{target.doc, resolved};
}

CosTarget ExpectDict(CosValue value) { return Expect(value, &pdf_is_dict, kErrCosNotDict); }
CosTarget ExpectArray(CosValue value) { return Expect(value, &pdf_is_array, kErrCosNotArray); }

// A value of the container's document (or the null object, stored as the PDF null).
pdf_obj* StorableIn(const CosTarget& container, CosValue value) {
  const CosTarget stored = FindCosValue(value);
  // The null object has no document and fits in any container. A value of another open document
  // raises kErrBadArgument. The handle's object is stored unresolved, so a reference stays a
  // reference.
  if (stored.doc != nullptr && stored.doc != container.doc) Host::Raise(kErrBadArgument);
  return stored.object == nullptr ? PDF_NULL : stored.object;
}

std::int32_t SaturateInt(double value) {
  // NaN gives 0, and values out of range clamp before the cast. For example, 3e9 gives 2147483647
  // and -3e9 gives -2147483648.
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::clamp<double>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

HostBool EqualEntry(CosValue a, CosValue b) {
  // Compares resolved pointers. A reference equals its target, and two nulls are equal, but two
  // separate direct objects with equal contents are not.
  return Resolve(FindCosValue(a).object) == Resolve(FindCosValue(b).object);
}

std::int32_t TypeEntry(CosValue object) { return TypeOf(FindCosValue(object).object); }

HostBool EnumDictEntry(CosValue dict, CosDictEntryProc proc, void* clientData) {
  const CosTarget d = ExpectDict(dict);
  // The dictionary is checked first, so a bad dictionary wins over a null procedure.
  if (proc == nullptr) Host::Raise(kErrBadArgument);
  fz_context* ctx = Ctx();
  int count = 0;
  // The length is read once, and the keys and values are read in a second engine frame into raw.
  ReadResolved(ctx, d.object, [&] { count = pdf_dict_len(ctx, d.object); });
  std::vector<std::pair<pdf_obj*, pdf_obj*>> raw(static_cast<std::size_t>(count));
  ReadResolved(ctx, d.object, [&] {
    for (int i = 0; i < count; ++i)
      raw[i] = {pdf_dict_get_key(ctx, d.object, i), pdf_dict_get_val(ctx, d.object, i)};
  });
  // Every entry is handed out before the first call, so the procedure may change the dictionary.
  std::vector<std::pair<CosValue, CosValue>> entries;
  entries.reserve(raw.size());
  for (const auto& [key, value] : raw)
    entries.emplace_back(HandOut(*d.doc, key), HandOut(*d.doc, value));
  for (const auto& [key, value] : entries) {
    // Stops at the first false and returns false. Entries already handed out but not reached are
    // still handed out. An empty dictionary returns true without calling proc.
    if (!proc(key, value, clientData)) return false;
  }
  return true;
}

// The same pair HandOut gives for no object.
CosValue NullObjectEntry() { return CosValue{0, 0}; }

// Creates a direct object of doc with make and hands it out.
template <class Make>
CosValue NewObject(CosDocHandle doc, HostBool indirect, Make&& make) {
  HostDocument& d = Host::Current().Documents().Find(doc);
  // Only direct objects are made, and the document lookup happens before this check.
  if (indirect) Host::Raise(kErrBadArgument);
  fz_context* ctx = Ctx();
  pdf_obj* object = nullptr;
  // Any engine failure while making the object becomes kErrNoMemory.
  EngineCall(ctx, kErrNoMemory, [&] { object = make(ctx, d.Pdf()); });
  try {
    // HandOut's table keeps its own reference, so the creation reference is dropped on both paths,
    // including when HandOut raises.
    const CosValue value = HandOut(d, object);
    pdf_drop_obj(ctx, object);
    return value;
  } catch (...) {
    pdf_drop_obj(ctx, object);
    throw;
  }
}

CosValue NewIntegerEntry(CosDocHandle doc, HostBool indirect, std::int32_t value) {
  return NewObject(doc, indirect,
                   [&](fz_context* ctx, pdf_document*) { return pdf_new_int(ctx, value); });
}

CosValue NewFixedEntry(CosDocHandle doc, HostBool indirect, Fixed value) {
  return NewObject(doc, indirect, [&](fz_context* ctx, pdf_document*) {
    // Fixed goes through double to the engine's float, so precision beyond a float's is lost.
    return pdf_new_real(ctx, static_cast<float>(FixedToDouble(value)));
  });
}

CosValue NewBooleanEntry(CosDocHandle doc, HostBool indirect, HostBool value) {
  // Booleans are the engine's constant objects; nothing is allocated.
  return NewObject(doc, indirect,
                   [&](fz_context*, pdf_document*) { return value ? PDF_TRUE : PDF_FALSE; });
}

CosValue NewNameEntry(CosDocHandle doc, HostBool indirect, Atom name) {
  // The name table keeps the shared name. The extra reference taken below is the one NewObject
  // drops, so the table's own reference is left alone.
  pdf_obj* shared = Host::Current().Names().Of(name);
  return NewObject(doc, indirect,
                   [&](fz_context* ctx, pdf_document*) { return pdf_keep_obj(ctx, shared); });
}

CosValue NewStringEntry(CosDocHandle doc, HostBool indirect, const char* bytes,
                        std::int32_t length) {
  // A null buffer is allowed only with length 0. The empty literal then keeps the engine from
  // seeing a null pointer.
  if (length < 0 || (bytes == nullptr && length > 0)) Host::Raise(kErrBadArgument);
  return NewObject(doc, indirect, [&](fz_context* ctx, pdf_document*) {
    return pdf_new_string(ctx, length > 0 ? bytes : "", static_cast<std::size_t>(length));
  });
}

// Room is only a hint to the engine; a bounded one.
int Room(std::int32_t room) { return std::clamp<std::int32_t>(room, 1, 1024); }

// Room clamps the hint. For example, room 0 or -5 asks for 1 and room 5000 asks for 1024, and the
// array still grows past the hint.
CosValue NewArrayEntry(CosDocHandle doc, HostBool indirect, std::int32_t room) {
  return NewObject(doc, indirect, [&](fz_context* ctx, pdf_document* pdf) {
    return pdf_new_array(ctx, pdf, Room(room));
  });
}

CosValue NewDictEntry(CosDocHandle doc, HostBool indirect, std::int32_t room) {
  return NewObject(doc, indirect, [&](fz_context* ctx, pdf_document* pdf) {
    return pdf_new_dict(ctx, pdf, Room(room));
  });
}

void DestroyEntry(CosValue object) {
  // Destroying the null object does nothing.
  if (IsNullCosValue(object)) return;
  HostDocument* doc = Host::Current().Documents().FindById(object.document);
  // Releases one hand-out. The object stays alive while other hand-outs of it remain, and an
  // unknown document or handle raises kErrBadArgument.
  if (doc == nullptr || !doc->CosHandles().Release(object.handle)) Host::Raise(kErrBadArgument);
}

std::int32_t IntegerValueEntry(CosValue object) {
  const CosTarget n = Expect(object, &pdf_is_number, kErrCosNotNumber);
  fz_context* ctx = Ctx();
  double value = 0;
  ReadResolved(ctx, n.object, [&] {
    // Integers read as 64 bits and then saturate. Reals round half up: 2.5 gives 3, -2.5 gives -2
    // and -2.6 gives -3.
    value = pdf_is_int(ctx, n.object) ? static_cast<double>(pdf_to_int64(ctx, n.object))
                                      : std::floor(pdf_to_real(ctx, n.object) + 0.5);
  });
  return SaturateInt(value);
}

Fixed FixedValueEntry(CosValue object) {
  const CosTarget n = Expect(object, &pdf_is_number, kErrCosNotNumber);
  fz_context* ctx = Ctx();
  double value = 0;
  ReadResolved(ctx, n.object, [&] {
    value = pdf_is_int(ctx, n.object) ? static_cast<double>(pdf_to_int64(ctx, n.object))
                                      : pdf_to_real(ctx, n.object);
  });
  return FixedFromDouble(value);
}

HostBool BooleanValueEntry(CosValue object) {
  const CosTarget b = Expect(object, &pdf_is_bool, kErrCosNotBoolean);
  fz_context* ctx = Ctx();
  int value = 0;
  // Any nonzero engine value reads as true.
  ReadResolved(ctx, b.object, [&] { value = pdf_to_bool(ctx, b.object); });
  return value != 0;
}

Atom NameValueEntry(CosValue object) {
  const CosTarget n = Expect(object, &pdf_is_name, kErrCosNotName);
  fz_context* ctx = Ctx();
  const char* text = nullptr;
  ReadResolved(ctx, n.object, [&] { text = pdf_to_name(ctx, n.object); });
  // The atom is found again from the name's text.
  return Host::Current().Atoms().FromString(text);
}

const char* StringValueEntry(CosValue object, std::int32_t* length) {
  // The length is zeroed before the type check, so a caller sees 0 whenever Expect raises.
  if (length == nullptr) Host::Raise(kErrBadArgument);
  *length = 0;
  const CosTarget s = Expect(object, &pdf_is_string, kErrCosNotString);
  fz_context* ctx = Ctx();
  const char* bytes = nullptr;
  std::size_t size = 0;
  ReadResolved(ctx, s.object, [&] {
    bytes = pdf_to_str_buf(ctx, s.object);
    size = pdf_to_str_len(ctx, s.object);
  });
  *length = static_cast<std::int32_t>(
      std::min<std::size_t>(size, std::numeric_limits<std::int32_t>::max()));
  // The bytes are the engine string object's buffer.
  return bytes;
}

CosValue DictGetEntry(CosValue dict, Atom key) {
  const CosTarget d = ExpectDict(dict);
  const char* text = AtomText(key);
  fz_context* ctx = Ctx();
  pdf_obj* value = nullptr;
  // A missing key gives no object, which HandOut returns as the null object.
  ReadResolved(ctx, d.object, [&] { value = pdf_dict_gets(ctx, d.object, text); });
  return HandOut(*d.doc, value);
}

void DictPutEntry(CosValue dict, Atom key, CosValue value) {
  const CosTarget d = ExpectDict(dict);
  // The key is the name table's shared name, and the dictionary takes its own reference to it.
  pdf_obj* name = Host::Current().Names().Of(key);
  pdf_obj* stored = StorableIn(d, value);
  fz_context* ctx = Ctx();
  // Engine failures while storing become kErrBadArgument.
  EngineCall(ctx, kErrBadArgument, [&] { pdf_dict_put(ctx, d.object, name, stored); });
}

void DictRemoveEntry(CosValue dict, Atom key) {
  const CosTarget d = ExpectDict(dict);
  const char* text = AtomText(key);
  fz_context* ctx = Ctx();
  EngineCall(ctx, kErrBadArgument, [&] { pdf_dict_dels(ctx, d.object, text); });
}

HostBool DictKnownEntry(CosValue dict, Atom key) {
  const CosTarget d = ExpectDict(dict);
  const char* text = AtomText(key);
  fz_context* ctx = Ctx();
  int known = 0;
  EngineCall(ctx, kErrMissingObject,
             [&] { known = pdf_dict_gets(ctx, d.object, text) != nullptr; });
  return known != 0;
}

// Expects the resolved array from ExpectArray.
std::int32_t LengthOf(pdf_obj* array) {
  fz_context* ctx = Ctx();
  int length = 0;
  ReadResolved(ctx, array, [&] { length = pdf_array_len(ctx, array); });
  return length;
}

CosValue ArrayGetEntry(CosValue array, std::int32_t index) {
  const CosTarget a = ExpectArray(array);
  // Checked against the live length. An index out of range raises kErrCosIndexRange before any
  // read.
  if (index < 0 || index >= LengthOf(a.object)) Host::Raise(kErrCosIndexRange);
  fz_context* ctx = Ctx();
  pdf_obj* value = nullptr;
  ReadResolved(ctx, a.object, [&] { value = pdf_array_get(ctx, a.object, index); });
  return HandOut(*a.doc, value);
}

void ArrayPutEntry(CosValue array, std::int32_t index, CosValue value) {
  const CosTarget a = ExpectArray(array);
  const std::int32_t length = LengthOf(a.object);
  // index == length appends. With length 3, index 3 pushes and index 4 raises kErrCosIndexRange.
  if (index < 0 || index > length) Host::Raise(kErrCosIndexRange);
  pdf_obj* stored = StorableIn(a, value);
  fz_context* ctx = Ctx();
  EngineCall(ctx, kErrBadArgument, [&] {
    if (index == length) pdf_array_push(ctx, a.object, stored);
    else pdf_array_put(ctx, a.object, index, stored);
  });
}

void ArrayRemoveEntry(CosValue array, CosValue element) {
  const CosTarget a = ExpectArray(array);
  // The element is not resolved. The null object searches for the PDF null.
  pdf_obj* target = FindCosValue(element).object;
  if (target == nullptr) target = PDF_NULL;
  fz_context* ctx = Ctx();
  EngineCall(ctx, kErrBadArgument, [&] {
    const int length = pdf_array_len(ctx, a.object);
    for (int i = 0; i < length; ++i) {
      pdf_obj* item = pdf_array_get(ctx, a.object, i);
      // Matches the very object, or any reference with the same object number. Only the first
      // match is removed, and no match leaves the array unchanged.
      if (item == target || (pdf_is_indirect(ctx, item) && pdf_is_indirect(ctx, target) &&
                             pdf_to_num(ctx, item) == pdf_to_num(ctx, target))) {
        pdf_array_delete(ctx, a.object, i);
        break;
      }
    }
  });
}

std::int32_t ArrayLengthEntry(CosValue array) { return LengthOf(ExpectArray(array).object); }

HostBool IsIndirectEntry(CosValue object) {
  pdf_obj* target = FindCosValue(object).object;
  // Looks at the handle's own object, not its target. The null object is never indirect.
  return target != nullptr && pdf_is_indirect(Ctx(), target);
}

}  // namespace

// Maps each cosobj entry of the served table to its function here.
void ServeCosEntries(ServedTable& table) {
  table.Serve<cosobj::Equal>(&EqualEntry);
  table.Serve<cosobj::Type>(&TypeEntry);
  table.Serve<cosobj::EnumDict>(&EnumDictEntry);
  table.Serve<cosobj::NullObject>(&NullObjectEntry);
  table.Serve<cosobj::NewInteger>(&NewIntegerEntry);
  table.Serve<cosobj::NewFixed>(&NewFixedEntry);
  table.Serve<cosobj::NewBoolean>(&NewBooleanEntry);
  table.Serve<cosobj::NewName>(&NewNameEntry);
  table.Serve<cosobj::NewString>(&NewStringEntry);
  table.Serve<cosobj::NewArray>(&NewArrayEntry);
  table.Serve<cosobj::NewDict>(&NewDictEntry);
  table.Serve<cosobj::Destroy>(&DestroyEntry);
  table.Serve<cosobj::IntegerValue>(&IntegerValueEntry);
  table.Serve<cosobj::FixedValue>(&FixedValueEntry);
  table.Serve<cosobj::BooleanValue>(&BooleanValueEntry);
  table.Serve<cosobj::NameValue>(&NameValueEntry);
  table.Serve<cosobj::StringValue>(&StringValueEntry);
  table.Serve<cosobj::DictGet>(&DictGetEntry);
  table.Serve<cosobj::DictPut>(&DictPutEntry);
  table.Serve<cosobj::DictRemove>(&DictRemoveEntry);
  table.Serve<cosobj::DictKnown>(&DictKnownEntry);
  table.Serve<cosobj::ArrayGet>(&ArrayGetEntry);
  table.Serve<cosobj::ArrayPut>(&ArrayPutEntry);
  table.Serve<cosobj::ArrayRemove>(&ArrayRemoveEntry);
  table.Serve<cosobj::ArrayLength>(&ArrayLengthEntry);
  table.Serve<cosobj::IsIndirect>(&IsIndirectEntry);
}
