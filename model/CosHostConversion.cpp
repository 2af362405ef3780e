/*
 * Converts between host Cos values and model objects in both directions. Reading recurses through
 * CosObjectFromHost, the container constructors and ConvertCosDictEntry, which share one
 * CosConversionPath whose Step guards count direct nesting. Indirect containers and unlisted host
 * types become CCosReference objects that hold the host handle. Writing builds new direct host
 * containers and stores each reference's own value in them. HeldCosValue wrappers give up host
 * handles when they leave scope, unless Take passes the handle on.
 */
#include "model/CosHostConversion.h"

#include "model/CosArray.h"
#include "model/CosDict.h"
#include "model/CosReference.h"
#include "model/CosScalars.h"
#include "model/CosString.h"
#include "platform/hostapi/Base.h"
#include "platform/hostapi/HostFrame.h"

namespace {

// Wrapped for the host once, not once per conversion.
CosDictEntryProc WrappedConvertCosDictEntry() {
  // A function-local static is initialised once, so the host wraps the callback only on the first
  // dictionary conversion.
  static const HostProc wrapped =
      CallHost<base::WrapProc>(gPlugInId, reinterpret_cast<HostProc>(&ConvertCosDictEntry));
  return reinterpret_cast<CosDictEntryProc>(wrapped);
}

// Calls put with the host form of object in container: a new direct object of doc, given up after
// the call, or a reference's own value, which stays the reference's.
template <class Put>
void PutHostForm(const CCosObject& object, CosDocHandle doc, CosValue container, Put&& put) {
  if (object.GetType() == kCosReference) {
    // No HeldCosValue here: the value stays owned by the reference and must not be given up.
    put(static_cast<const CCosReference&>(object).ValueIn(container));
    return;
  }
  // Held, so the new object's handle is given up after put, including when put raises.
  const HeldCosValue made(CosObjectToHost(object, doc));
  put(made.get());
}

bool IsHostNull(CosValue value) {
  return CallHost<cosobj::Equal>(value, CallHost<cosobj::NullObject>()) != 0;
}

}  // namespace

CosConversionPath::Step::Step(CosConversionPath& path) : path_(path) {
  // The check comes before the increment, so depths 1 to 32 are allowed and the 33rd nested
  // container, seeing depth 32, raises. A constructor that raises runs no destructor, so the depth
  // stays unchanged.
  if (path.depth_ >= kCosConversionDepth) HostRaise(kErrBadArgument);
  ++path.depth_;
}

HostBool ConvertCosDictEntry(CosValue key, CosValue value, void* clientData) {
  // Both handles are held from the start, so they are given up even when the conversion or DictPut
  // raises.
  const HeldCosValue heldKey(key);
  HeldCosValue heldValue(value);
  auto* conversion = static_cast<CosDictConversion*>(clientData);
  const Atom atom = CallHost<cosobj::NameValue>(key);
  std::unique_ptr<CCosObject> object = CosObjectFromHost(heldValue, *conversion->path);
  // DictPut owns the object only once it returns, so it is released only then; if DictPut raises,
  // the unique_ptr still frees it.
  conversion->dict->DictPut(atom, object.get());
  object.release();
  return true;
}

std::unique_ptr<CCosObject> CosObjectFromHost(HeldCosValue& value, CosConversionPath& path) {
  switch (CallHost<cosobj::Type>(value.get())) {
    case kCosNull: return std::make_unique<CCosNull>();
    case kCosInteger:
      return std::make_unique<CCosInteger>(CallHost<cosobj::IntegerValue>(value.get()));
    case kCosFixed: return std::make_unique<CCosFixed>(CallHost<cosobj::FixedValue>(value.get()));
    case kCosBoolean:
      return std::make_unique<CCosBoolean>(CallHost<cosobj::BooleanValue>(value.get()));
    case kCosName: return std::make_unique<CCosName>(CallHost<cosobj::NameValue>(value.get()));
    case kCosString: {
      std::int32_t length = 0;
      const char* bytes = CallHost<cosobj::StringValue>(value.get(), &length);
      return std::make_unique<CCosString>(bytes, length);
    }
    case kCosDict:
      // An indirect dictionary or array breaks out of the switch to become a reference, as does
      // any type the switch does not list.
      if (CallHost<cosobj::IsIndirect>(value.get())) break;
      return std::make_unique<CCosDict>(value.get(), path);
    case kCosArray:
      if (CallHost<cosobj::IsIndirect>(value.get())) break;
      return std::make_unique<CCosArray>(value.get(), path);
  }
  // A stream, or an array or dictionary the file holds on its own: it stays the reference it is, so
  // a save neither drops nor copies it.
  return std::make_unique<CCosReference>(value.Take());
}

CCosDict::CCosDict(CosValue value) {
  // A fresh path starts at depth 0, and the converted items are then moved into this object.
  CosConversionPath path;
  CCosDict converted(value, path);
  items_ = std::move(converted.items_);
}

CCosDict::CCosDict(CosValue value, CosConversionPath& path) {
  // The type is checked before the Step, so a mismatch leaves the path depth untouched.
  if (CallHost<cosobj::Type>(value) != kCosDict) HostRaise(kErrBadArgument);
  // The step lasts through the whole enumeration, so containers met inside entries count one level
  // deeper.
  const CosConversionPath::Step step(path);
  CosDictConversion conversion{this, &path};
  CallHost<cosobj::EnumDict>(value, WrappedConvertCosDictEntry(), &conversion);
}

CCosArray::CCosArray(CosValue value) {
  CosConversionPath path;
  CCosArray converted(value, path);
  items_ = std::move(converted.items_);
}

CCosArray::CCosArray(CosValue value, CosConversionPath& path) {
  if (CallHost<cosobj::Type>(value) != kCosArray) HostRaise(kErrBadArgument);
  const CosConversionPath::Step step(path);
  for (int i = 0; i < CallHost<cosobj::ArrayLength>(value); ++i) {
    HeldCosValue element(CallHost<cosobj::ArrayGet>(value, i));
    std::unique_ptr<CCosObject> object = CosObjectFromHost(element, path);
    // Index i is always the current length here, so ArrayPut appends and the elements keep their
    // host order.
    ArrayPut(i, object.get());
    object.release();
  }
}

CosValue CosObjectToHost(const CCosObject& object, CosDocHandle doc) {
  // Nulls and references both fall to the default and answer the host's null object.
  switch (object.GetType()) {
    case kCosInteger: return CallHost<cosobj::NewInteger>(doc, false, object.GetInteger());
    case kCosFixed: return CallHost<cosobj::NewFixed>(doc, false, object.GetFixed());
    case kCosBoolean: return CallHost<cosobj::NewBoolean>(doc, false, object.GetBoolean());
    case kCosName: return CallHost<cosobj::NewName>(doc, false, object.GetName());
    case kCosString: {
      std::int32_t length = 0;
      const char* bytes = object.GetString(&length);
      return CallHost<cosobj::NewString>(doc, false, bytes, length);
    }
    case kCosDict: return object.DictToCos(doc);
    case kCosArray: return object.ArrayToCos(doc);
    default: return CallHost<cosobj::NullObject>();
  }
}

CosValue CCosDict::DictToCos(CosDocHandle doc) const {
  HeldCosValue dict(
      CallHost<cosobj::NewDict>(doc, false, static_cast<std::int32_t>(items_.size())));
  // The new dictionary is held, so a raise in any entry's conversion gives it up; Take passes the
  // handle to the caller only on success.
  if (IsHostNull(dict.get())) HostRaise(kErrNoMemory);
  for (const auto& item : items_) {
    PutHostForm(*item.second, doc, dict.get(),
                [&](CosValue entry) { CallHost<cosobj::DictPut>(dict.get(), item.first, entry); });
  }
  return dict.Take();
}

CosValue CCosArray::ArrayToCos(CosDocHandle doc) const {
  HeldCosValue array(CallHost<cosobj::NewArray>(doc, false, ArrayLength()));
  // As in DictToCos, a raise partway through gives up the partial array.
  if (IsHostNull(array.get())) HostRaise(kErrNoMemory);
  for (int i = 0; i < ArrayLength(); ++i) {
    PutHostForm(*items_[i], doc, array.get(),
                [&](CosValue element) { CallHost<cosobj::ArrayPut>(array.get(), i, element); });
  }
  return array.Take();
}
