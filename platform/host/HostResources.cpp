/*
 * Turns font and XObject handles back into their document and engine object, hands out new
 * handles, and reads single dictionary entries through the engine. A handle pairs a document id
 * with a number from that document's Fonts or XObjects table; lookup goes through the current
 * host's open documents. Every dictionary read runs its engine calls inside EngineCall with
 * kErrMissingObject, so an engine error there becomes that host error.
 */
#include "platform/host/HostResources.h"

#include "platform/host/EngineCall.h"

namespace {

fz_context* Ctx() { return Host::Current().Engine().Context(); }

template <class Handle>
ResourceTarget FindResource(Handle handle, ResourceHandleTable& (HostDocument::*table)()) {
  // A document id that matches no open document and a number the table never handed out both end
  // in kErrBadArgument.
  const auto [docId, number] = SplitResourceHandle(handle);
  HostDocument* doc = Host::Current().Documents().FindById(docId);
  // The member-function pointer picks the table, Fonts or XObjects, so one body serves both handle
  // kinds.
  pdf_obj* object = doc == nullptr ? nullptr : (doc->*table)().Find(number);
  if (object == nullptr) Host::Raise(kErrBadArgument);
  return ResourceTarget{doc, object};
}

}  // namespace

ResourceTarget FindFont(FontHandle font) { return FindResource(font, &HostDocument::Fonts); }
ResourceTarget FindXObject(XObjectHandle xobject) {
  return FindResource(xobject, &HostDocument::XObjects);
}

// Add gives the number, which is paired with the document's id; FindFont splits the same pair
// apart again.
FontHandle HandOutFont(HostDocument& doc, pdf_obj* dict) {
  return MakeResourceHandle<FontHandle>(doc.Id(), doc.Fonts().Add(dict));
}

XObjectHandle HandOutXObject(HostDocument& doc, pdf_obj* object) {
  return MakeResourceHandle<XObjectHandle>(doc.Id(), doc.XObjects().Add(object));
}

pdf_obj* DictValue(pdf_obj* dict, const char* key) {
  fz_context* ctx = Ctx();
  pdf_obj* value = nullptr;
  EngineCall(ctx, kErrMissingObject,
             [&] { value = pdf_resolve_indirect(ctx, pdf_dict_gets(ctx, dict, key)); });
  // An explicit null value and an absent key both come back as nullptr.
  return value == PDF_NULL ? nullptr : value;
}

std::string DictName(pdf_obj* dict, const char* key) {
  fz_context* ctx = Ctx();
  const char* name = nullptr;
  EngineCall(ctx, kErrMissingObject, [&] {
    pdf_obj* value = pdf_dict_gets(ctx, dict, key);
    if (pdf_is_name(ctx, value)) name = pdf_to_name(ctx, value);
  });
  // The engine's name text is copied into the returned string.
  return name == nullptr ? "" : name;
}

std::optional<double> DictNumber(pdf_obj* dict, const char* key) {
  fz_context* ctx = Ctx();
  bool present = false;
  double number = 0;
  EngineCall(ctx, kErrMissingObject, [&] {
    pdf_obj* value = pdf_dict_gets(ctx, dict, key);
    // pdf_to_real gives 0 for a non-number, so the separate present flag keeps an absent key apart
    // from a stored 0.
    present = pdf_is_number(ctx, value);
    number = pdf_to_real(ctx, value);
  });
  return present ? std::optional<double>(number) : std::nullopt;
}

std::vector<double> DictNumbers(pdf_obj* dict, const char* key) {
  fz_context* ctx = Ctx();
  pdf_obj* array = DictValue(dict, key);
  int length = 0;
  // The length is read first so the vector can be sized; a non-array, including a missing key,
  // yields an empty vector.
  EngineCall(ctx, kErrMissingObject,
             [&] { length = pdf_is_array(ctx, array) ? pdf_array_len(ctx, array) : 0; });
  std::vector<double> numbers(static_cast<std::size_t>(length));
  EngineCall(ctx, kErrMissingObject, [&] {
    for (int i = 0; i < length; ++i) numbers[i] = pdf_to_real(ctx, pdf_array_get(ctx, array, i));
  });
  return numbers;
}

PdfKind KindOf(pdf_obj* object) {
  fz_context* ctx = Ctx();
  PdfKind kind = PdfKind::None;
  EngineCall(ctx, kErrMissingObject, [&] {
    pdf_obj* resolved = pdf_resolve_indirect(ctx, object);
    if (resolved == nullptr || resolved == PDF_NULL) kind = PdfKind::None;
    else if (pdf_is_number(ctx, resolved)) kind = PdfKind::Number;
    else if (pdf_is_name(ctx, resolved)) kind = PdfKind::Name;
    else if (pdf_is_string(ctx, resolved)) kind = PdfKind::String;
    else if (pdf_is_array(ctx, resolved)) kind = PdfKind::Array;
    else if (pdf_is_stream(ctx, object) || pdf_is_stream(ctx, resolved)) kind = PdfKind::Stream;
    else if (pdf_is_dict(ctx, resolved)) kind = PdfKind::Dict;
    else kind = PdfKind::Other;
  });
  return kind;
}

std::array<std::string, 256> DifferencesOf(pdf_obj* encoding) {
  std::array<std::string, 256> names;
  if (encoding == nullptr || KindOf(encoding) != PdfKind::Dict) return names;
  pdf_obj* differences = DictValue(encoding, "Differences");
  fz_context* ctx = Ctx();
  const char* found[256] = {};
  EngineCall(ctx, kErrMissingObject, [&] {
    if (!pdf_is_array(ctx, differences)) return;
    // A number sets the current code and each following name takes it and moves it on: [32 /space
    // /exclam 65 /A] gives 32 space, 33 exclam and 65 A.
    long code = 0;
    for (int i = 0, n = pdf_array_len(ctx, differences); i < n; ++i) {
      pdf_obj* item = pdf_array_get(ctx, differences, i);
      if (pdf_is_number(ctx, item)) {
        code = pdf_to_int(ctx, item);
      } else if (pdf_is_name(ctx, item)) {
        // Codes outside 0 to 255 are skipped but still advance, and items that are neither numbers
        // nor names are ignored.
        if (code >= 0 && code < 256) found[code] = pdf_to_name(ctx, item);
        ++code;
      }
    }
  });
  // The names are copied into strings only after the engine call has finished.
  for (int code = 0; code < 256; ++code) {
    if (found[code] != nullptr) names[code] = found[code];
  }
  return names;
}
