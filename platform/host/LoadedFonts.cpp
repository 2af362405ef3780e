#include "platform/host/LoadedFonts.h"

namespace {

// The engine files a loaded font under its free procedure, which only a font of its own gives.
fz_store_drop_fn* LoadedFontKind(fz_context* ctx) {
  fz_store_drop_fn* volatile kind = nullptr;
  fz_try(ctx) {
    pdf_font_desc* probe = pdf_new_font_desc(ctx);
    kind = probe->storable.drop;
    pdf_drop_font(ctx, probe);
  }
  fz_catch(ctx) {}
  return kind;
}

// A loaded font is filed under the reference to its dictionary; a dictionary held directly inside
// another object has no entry of its own to take out.
void Release(fz_context* ctx, fz_store_drop_fn* kind, pdf_obj* dict) {
  pdf_obj* volatile reference = nullptr;
  fz_try(ctx) {
    reference =
        pdf_new_indirect(ctx, pdf_get_bound_document(ctx, dict), pdf_obj_parent_num(ctx, dict), 0);
    if (pdf_resolve_indirect(ctx, reference) == dict) pdf_remove_item(ctx, kind, reference);
  }
  fz_always(ctx) { pdf_drop_obj(ctx, reference); }
  fz_catch(ctx) {}
}

}  // namespace

LoadedFonts::~LoadedFonts() {
  fz_store_drop_fn* kind = order_.empty() ? nullptr : LoadedFontKind(ctx_);
  for (pdf_obj* dict : order_) {
    if (kind != nullptr) Release(ctx_, kind, dict);
    pdf_drop_obj(ctx_, dict);
  }
}

void LoadedFonts::Note(pdf_obj* dict) {
  if (dict == nullptr || !noted_.insert(dict).second) return;
  order_.reserve(order_.size() + 1);
  order_.push_back(pdf_keep_obj(ctx_, dict));
}
