#include "model/CosHostConversion.h"

#include "model/CosArray.h"
#include "model/CosDict.h"
#include "model/CosScalars.h"
#include "model/CosString.h"
#include "platform/hostapi/Base.h"
#include "platform/hostapi/HeldCosValue.h"
#include "platform/hostapi/HostFrame.h"

namespace {

// Wrapped for the host once, not once per conversion.
CosDictEntryProc WrappedConvertCosDictEntry() {
  static const HostProc wrapped =
      CallHost<base::WrapProc>(gPlugInId, reinterpret_cast<HostProc>(&ConvertCosDictEntry));
  return reinterpret_cast<CosDictEntryProc>(wrapped);
}

bool IsHostNull(CosValue value) {
  return CallHost<cosobj::Equal>(value, CallHost<cosobj::NullObject>()) != 0;
}

}  // namespace

CosConversionPath::Step::Step(CosConversionPath& path, CosValue container) : path_(path) {
  if (path.containers_.size() >= kCosConversionDepth) HostRaise(kErrBadArgument);
  for (CosValue outer : path.containers_) {
    if (CallHost<cosobj::Equal>(outer, container)) HostRaise(kErrBadArgument);
  }
  path.containers_.push_back(container);
}

HostBool ConvertCosDictEntry(CosValue key, CosValue value, void* clientData) {
  const HeldCosValue heldKey(key), heldValue(value);
  auto* conversion = static_cast<CosDictConversion*>(clientData);
  const Atom atom = CallHost<cosobj::NameValue>(key);
  std::unique_ptr<CCosObject> object = CosObjectFromHost(value, *conversion->path);
  if (object != nullptr) {
    conversion->dict->DictPut(atom, object.get());
    object.release();
  }
  return true;
}

std::unique_ptr<CCosObject> CosObjectFromHost(CosValue value, CosConversionPath& path) {
  switch (CallHost<cosobj::Type>(value)) {
    case kCosNull: return std::make_unique<CCosNull>();
    case kCosInteger: return std::make_unique<CCosInteger>(CallHost<cosobj::IntegerValue>(value));
    case kCosFixed: return std::make_unique<CCosFixed>(CallHost<cosobj::FixedValue>(value));
    case kCosBoolean: return std::make_unique<CCosBoolean>(CallHost<cosobj::BooleanValue>(value));
    case kCosName: return std::make_unique<CCosName>(CallHost<cosobj::NameValue>(value));
    case kCosString: {
      std::int32_t length = 0;
      const char* bytes = CallHost<cosobj::StringValue>(value, &length);
      return std::make_unique<CCosString>(bytes, length);
    }
    case kCosDict: return std::make_unique<CCosDict>(value, path);
    case kCosArray: return std::make_unique<CCosArray>(value, path);
    default: return nullptr;
  }
}

CCosDict::CCosDict(CosValue value) {
  CosConversionPath path;
  CCosDict converted(value, path);
  items_ = std::move(converted.items_);
}

CCosDict::CCosDict(CosValue value, CosConversionPath& path) {
  if (CallHost<cosobj::Type>(value) != kCosDict) HostRaise(kErrBadArgument);
  const CosConversionPath::Step step(path, value);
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
  const CosConversionPath::Step step(path, value);
  for (int i = 0; i < CallHost<cosobj::ArrayLength>(value); ++i) {
    const HeldCosValue element(CallHost<cosobj::ArrayGet>(value, i));
    std::unique_ptr<CCosObject> object = CosObjectFromHost(element.get(), path);
    if (object == nullptr) continue;
    ArrayPut(i, object.get());
    object.release();
  }
}

CosValue CosObjectToHost(const CCosObject& object, CosDocHandle doc) {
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
  if (IsHostNull(dict.get())) HostRaise(kErrNoMemory);
  for (const auto& [key, value] : items_) {
    const HeldCosValue entry(CosObjectToHost(*value, doc));
    CallHost<cosobj::DictPut>(dict.get(), key, entry.get());
  }
  return dict.Take();
}

CosValue CCosArray::ArrayToCos(CosDocHandle doc) const {
  HeldCosValue array(CallHost<cosobj::NewArray>(doc, false, ArrayLength()));
  if (IsHostNull(array.get())) HostRaise(kErrNoMemory);
  for (int i = 0; i < ArrayLength(); ++i) {
    const HeldCosValue element(CosObjectToHost(*items_[i], doc));
    CallHost<cosobj::ArrayPut>(array.get(), i, element.get());
  }
  return array.Take();
}
