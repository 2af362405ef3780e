/*
 * Reads a page's media box, crop box and rotation, each looked up through the page tree's
 * inheritance. A missing or non-array box is treated as empty and then filled from defaults.
 */
#include "platform/host/PageBoxes.h"

#include "platform/host/EngineCall.h"
#include "platform/host/HostDocument.h"

namespace {

// The inherited box under name; empty when absent or degenerate.
fz_rect InheritedBox(fz_context* ctx, pdf_obj* page, pdf_obj* name) {
  fz_rect box = fz_empty_rect;
  EngineCall(ctx, kErrMissingObject, [&] {
    pdf_obj* value = pdf_dict_get_inheritable(ctx, page, name);
    if (pdf_is_array(ctx, value)) box = pdf_to_rect(ctx, value);
  });
  return box;
}

}  // namespace

PageBoxes ReadPageBoxes(HostDocument& doc, pdf_obj* page) {
  fz_context* ctx = doc.Context();
  PageBoxes boxes{InheritedBox(ctx, page, PDF_NAME(MediaBox)),
                  InheritedBox(ctx, page, PDF_NAME(CropBox)), 0};
  if (fz_is_empty_rect(boxes.media)) boxes.media = fz_make_rect(0, 0, 612, 792);  // as viewers do
  if (fz_is_empty_rect(boxes.crop)) boxes.crop = boxes.media;
  int rotate = 0;
  EngineCall(ctx, kErrMissingObject, [&] {
    rotate = pdf_to_int(ctx, pdf_dict_get_inheritable(ctx, page, PDF_NAME(Rotate)));
  });
  // Normalises into 0..359 for negative values too: -90 gives 270 and 450 gives 90. A turn such as
  // 45 that is not a multiple of 90 then reads as 0.
  rotate = ((rotate % 360) + 360) % 360;
  boxes.rotation = rotate % 90 == 0 ? rotate : 0;
  return boxes;
}
