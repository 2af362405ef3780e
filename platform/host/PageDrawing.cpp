// PDModel 151: drawing a page's contents into a device context through the engine's renderer.
#include "platform/host/PageDrawing.h"

#include <mupdf/pdf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/host/EngineMemory.h"
#include "platform/host/FixedMath.h"
#include "platform/host/Host.h"
#include "platform/host/RenderBound.h"
#include "platform/host/TilingBound.h"
#include "platform/win/ScreenDC.h"

namespace {

fz_matrix ToEngine(const FixedMatrix& m) {
  const auto f = [](Fixed v) { return static_cast<float>(v / 65536.0); };
  return fz_make_matrix(f(m.a), f(m.b), f(m.c), f(m.d), f(m.h), f(m.v));
}

// The device pixels the area covers, cut to the bitmap.
fz_irect DeviceArea(const FixedMatrix& matrix, const FixedRect* area, int width, int height) {
  fz_irect box = fz_make_irect(0, 0, width, height);
  if (area == nullptr) return box;
  const FixedRect device = TransformFixedRect(matrix, *area);
  const auto px = [](Fixed v) { return v / 65536.0; };
  const fz_irect covered = fz_make_irect(static_cast<int>(std::floor(px(device.left))),
                                         static_cast<int>(std::floor(px(device.bottom))),
                                         static_cast<int>(std::ceil(px(device.right))),
                                         static_cast<int>(std::ceil(px(device.top))));
  return fz_intersect_irect(box, covered);
}

// Renders the page's contents over white into a new pixmap covering box; null when the engine
// failed, the cookie aborted the run or a tiling went beyond its bounds.
fz_pixmap* Render(fz_context* ctx, pdf_document* doc, int pageNumber, fz_matrix matrix,
                  fz_irect box, fz_cookie* cookie) {
  fz_pixmap* volatile pixmap = nullptr;
  pdf_page* volatile page = nullptr;
  fz_device* volatile draw = nullptr;
  fz_device* volatile device = nullptr;
  fz_try(ctx) {
    page = pdf_load_page(ctx, doc, pageNumber);
    fz_matrix pageMatrix;
    pdf_page_transform(ctx, page, nullptr, &pageMatrix);
    pixmap = fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx), box, nullptr, 0);
    fz_clear_pixmap_with_value(ctx, pixmap, 255);
    draw = fz_new_draw_device(ctx, fz_identity, pixmap);
    device = NewTilingBoundDevice(ctx, draw, box);
    // The engine puts its own page transform first; undoing it leaves page space to the matrix.
    pdf_run_page_contents(ctx, page, device, fz_concat(fz_invert_matrix(pageMatrix), matrix),
                          cookie);
    fz_close_device(ctx, device);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, device);
    fz_drop_device(ctx, draw);
    fz_drop_page(ctx, reinterpret_cast<fz_page*>(page));
  }
  fz_catch(ctx) {
    fz_drop_pixmap(ctx, pixmap);
    pixmap = nullptr;
  }
  return pixmap;
}

// The engine's memory ran out: the drawing is incomplete, and the user hears why.
[[noreturn]] void RefuseForMemory(std::int32_t index) {
  std::fprintf(stderr, "page %d: out of memory\n", index + 1);
  Host::Raise(kErrNoMemory);
}

void DrawPageContentsEntry(PageHandle page, void* /*window*/, DeviceContext dc, void* /*reserved*/,
                           const FixedMatrix* matrix, const FixedRect* updateArea,
                           std::int32_t /*flags*/, void* /*cancel*/) {
  auto [doc, found] = Host::Current().Documents().FindPage(page);
  if (matrix == nullptr) Host::Raise(kErrBadArgument);
  DrawPageContents(*doc, found->index, dc, *matrix, updateArea);
}

}  // namespace

void DrawPageContents(HostDocument& doc, std::int32_t index, DeviceContext dc,
                      const FixedMatrix& matrix, const FixedRect* area) {
  int width = 0, height = 0;
  if (!GetBitmapDimensions(SelectedBitmap(dc), &width, &height)) Host::Raise(kErrBadArgument);
  const fz_irect box = DeviceArea(matrix, area, width, height);
  if (fz_is_empty_irect(box)) return;
  fz_context* ctx = doc.Context();
  RenderBound bound(Host::Current().Engine().RenderBudget());
  const EngineBudget budget(Host::Current().Engine().Memory());
  fz_pixmap* pixmap = Render(ctx, doc.Pdf(), index, ToEngine(matrix), box, bound.Cookie());
  if (bound.Finish() || budget.RanOut()) {
    fz_drop_pixmap(ctx, pixmap);
    pixmap = nullptr;
  }
  if (budget.RanOut()) RefuseForMemory(index);
  if (pixmap == nullptr) Host::Raise(kErrMissingObject);
  const unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
  const std::ptrdiff_t stride = fz_pixmap_stride(ctx, pixmap);
  for (int y = box.y0; y < box.y1; ++y) {
    const unsigned char* row = samples + (y - box.y0) * stride;
    for (int x = box.x0; x < box.x1; ++x) {
      const unsigned char* p = row + 3 * (x - box.x0);
      SetPixelColor(dc, x, y, MakeRgb(p[0], p[1], p[2]));
    }
  }
  fz_drop_pixmap(ctx, pixmap);
}

void ServePageDrawingEntries(ServedTable& table) {
  table.Serve<pdmodel::DrawPageContents>(&DrawPageContentsEntry);
}
