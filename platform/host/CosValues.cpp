/*
 * Turns Cos values into an open document's object and back. A value names a document id and a
 * handle in that document's handle table, and {0, 0} is the null object.
 */
#include "platform/host/CosValues.h"

CosTarget FindCosValue(CosValue value) {
  if (IsNullCosValue(value)) return CosTarget{nullptr, nullptr};
  HostDocument* doc = Host::Current().Documents().FindById(value.document);
  pdf_obj* object = doc == nullptr ? nullptr : doc->CosHandles().Find(value.handle);
  if (object == nullptr) Host::Raise(kErrBadArgument);
  return CosTarget{doc, object};
}

CosValue HandOut(HostDocument& doc, pdf_obj* object) {
  const std::uint32_t handle = doc.CosHandles().Add(object);
  return handle == 0 ? CosValue{0, 0} : CosValue{doc.Id(), handle};
}
