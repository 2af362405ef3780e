#include "platform/host/ImageStandIns.h"

#include "platform/host/EngineCall.h"

namespace {

// A shallow copy of resources whose /XObject has the stand-in in the place of each image; null when
// it holds none. Only the new dictionaries change: the document's objects are shared, untouched.
pdf_obj* ReplaceImages(fz_context* ctx, pdf_obj* resources, pdf_obj* standIn) {
  pdf_obj* volatile xobjects = nullptr;
  pdf_obj* volatile replaced = nullptr;
  fz_try(ctx) {
    pdf_obj* given = pdf_dict_get(ctx, resources, PDF_NAME(XObject));
    const int count = pdf_dict_len(ctx, given);
    for (int i = 0; i < count; ++i) {
      pdf_obj* subtype = pdf_dict_get(ctx, pdf_dict_get_val(ctx, given, i), PDF_NAME(Subtype));
      if (!pdf_name_eq(ctx, subtype, PDF_NAME(Image))) continue;
      // The XObject dictionary is copied only at the first image, so resources without images cost
      // no copy.
      if (xobjects == nullptr) xobjects = pdf_copy_dict(ctx, given);
      pdf_dict_put(ctx, xobjects, pdf_dict_get_key(ctx, given, i), standIn);
    }
    if (xobjects != nullptr) {
      replaced = pdf_copy_dict(ctx, resources);
      pdf_dict_put(ctx, replaced, PDF_NAME(XObject), xobjects);
    }
  }
  // Dropped in every case; replaced keeps its own reference through pdf_dict_put.
  fz_always(ctx) { pdf_drop_obj(ctx, xobjects); }
  fz_catch(ctx) {
    pdf_drop_obj(ctx, replaced);
    fz_rethrow(ctx);
  }
  return replaced;
}

}  // namespace

ImageStandIns::ImageStandIns(fz_context* ctx, pdf_document* doc, pdf_obj* resources)
    : resources_(resources), standIn_(nullptr, Drop{ctx}), replaced_(nullptr, Drop{ctx}) {
  pdf_obj* standIn = nullptr;
  EngineCall(ctx, kErrMissingObject, [&] { standIn = pdf_new_dict(ctx, doc, 1); });
  standIn_.reset(standIn);
  pdf_obj* replaced = nullptr;
  EngineCall(ctx, kErrMissingObject, [&] {
    pdf_dict_put(ctx, standIn, PDF_NAME(Subtype), PDF_NAME(Form));
    replaced = ReplaceImages(ctx, resources, standIn);
  });
  replaced_.reset(replaced);
}

void ImageStandIns::GiveBackResources(pdf_font_desc* font) const {
  fz_font* program = font->font;
  pdf_obj* replaced = replaced_.get();
  // Only a font holding the replaced copy itself changes. It gets a reference to the real
  // resources, and its reference on the copy is dropped while replaced_ keeps its own.
  if (replaced == nullptr || program == nullptr || program->t3resources != replaced) return;
  fz_context* ctx = replaced_.get_deleter().ctx;
  program->t3resources = pdf_keep_obj(ctx, resources_);
  pdf_drop_obj(ctx, replaced);
}
