// PDModel 151: drawing a page's contents into a device context through the engine's renderer.
#include "platform/host/PageDrawing.h"

#include <mupdf/pdf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/host/DrawingWorker.h"
#include "platform/host/EngineMemory.h"
#include "platform/host/FixedMath.h"
#include "platform/host/Host.h"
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

// Renders the page's contents over white into pixels, RGB rows covering box; false when the
// engine failed.
bool Render(fz_context* ctx, pdf_document* doc, int pageNumber, fz_matrix matrix, fz_irect box,
            unsigned char* pixels) {
  fz_pixmap* volatile pixmap = nullptr;
  pdf_page* volatile page = nullptr;
  fz_device* volatile device = nullptr;
  volatile bool drawn = false;
  fz_try(ctx) {
    page = pdf_load_page(ctx, doc, pageNumber);
    fz_matrix pageMatrix;
    pdf_page_transform(ctx, page, nullptr, &pageMatrix);
    pixmap = fz_new_pixmap_with_bbox_and_data(ctx, fz_device_rgb(ctx), box, nullptr, 0, pixels);
    fz_clear_pixmap_with_value(ctx, pixmap, 255);
    device = fz_new_draw_device(ctx, fz_identity, pixmap);
    fz_cookie cookie{};
    // The engine puts its own page transform first; undoing it leaves page space to the matrix.
    pdf_run_page_contents(ctx, page, device, fz_concat(fz_invert_matrix(pageMatrix), matrix),
                          &cookie);
    fz_close_device(ctx, device);
    drawn = true;
  }
  fz_always(ctx) {
    fz_drop_device(ctx, device);
    fz_drop_pixmap(ctx, pixmap);
    fz_drop_page(ctx, reinterpret_cast<fz_page*>(page));
  }
  fz_catch(ctx) {}
  return drawn;
}

// The child reads the document through a file description of its own: the one it shares with
// the host has one offset for both, and the host reads on from where it left it.
bool ReadFromOwnFile(HostDocument& doc) {
  const std::string name = "/proc/self/fd/" + std::to_string(doc.FileDescriptor());
  fz_context* ctx = doc.Context();
  fz_stream* volatile stream = nullptr;
  fz_try(ctx) { stream = fz_open_file(ctx, name.c_str()); }
  fz_catch(ctx) { return false; }
  doc.Pdf()->file = stream;  // the shared one stays open: the host's, not the child's to close
  return true;
}

// The engine reports each error as it throws it, and some as warnings it goes past. A failed
// allocation is reported in words naming memory or the allocation ("malloc (N bytes) failed"), or,
// from the JPEG 2000 decoder, the system's limits; the decoders' own failures reach the engine as
// errors of theirs.
void NoteRunningOut(void* ranOut, const char* message) {
  std::string words(message);
  std::transform(words.begin(), words.end(), words.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* naming : {"memory", "alloc", "system limits"}) {
    if (words.find(naming) != std::string::npos) *static_cast<bool*>(ranOut) = true;
  }
}

// The drawing as the child makes it.
DrawingEnd DrawInto(HostDocument& doc, int index, fz_matrix matrix, fz_irect box,
                    unsigned char* pixels) {
  fz_context* ctx = doc.Context();
  if (!ReadFromOwnFile(doc)) return DrawingEnd::kFailed;
  bool ranOut = false;
  fz_set_error_callback(ctx, &NoteRunningOut, &ranOut);
  fz_set_warning_callback(ctx, &NoteRunningOut, &ranOut);
  // The engine's own requests are refused before any system allocation, which holds them where
  // the child's ceiling cannot (under the address sanitizer).
  const EngineBudget budget(Host::Current().Engine().Memory());
  const bool drawn = Render(ctx, doc.Pdf(), index, matrix, box, pixels);
  fz_flush_warnings(ctx);
  if (ranOut || budget.RanOut()) return DrawingEnd::kOutOfMemory;
  return drawn ? DrawingEnd::kDrawn : DrawingEnd::kFailed;
}

// A drawing that did not end well: the user hears why, unless the host was stopped.
[[noreturn]] void Refuse(std::int32_t index, DrawingEnd end) {
  const char* why = end == DrawingEnd::kOutOfMemory ? "out of memory"
                    : end == DrawingEnd::kTooLong   ? "the drawing took too long"
                    : end == DrawingEnd::kFailed    ? "the drawing failed"
                                                    : nullptr;
  if (why != nullptr) std::fprintf(stderr, "page %d: %s\n", index + 1, why);
  Host::Raise(end == DrawingEnd::kOutOfMemory ? kErrNoMemory : kErrMissingObject);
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
  const std::size_t stride = 3 * static_cast<std::size_t>(box.x1 - box.x0);
  const SharedPixels pixels(stride * static_cast<std::size_t>(box.y1 - box.y0));
  if (pixels.Data() == nullptr) Host::Raise(kErrNoMemory);
  const DrawingEnd end = DrawInChild(Host::Current().Engine().RenderBudget(), [&] {
    return DrawInto(doc, index, ToEngine(matrix), box, pixels.Data());
  });
  if (end != DrawingEnd::kDrawn) Refuse(index, end);
  for (int y = box.y0; y < box.y1; ++y) {
    const unsigned char* row = pixels.Data() + (y - box.y0) * stride;
    for (int x = box.x0; x < box.x1; ++x) {
      const unsigned char* p = row + 3 * (x - box.x0);
      SetPixelColor(dc, x, y, MakeRgb(p[0], p[1], p[2]));
    }
  }
}

void ServePageDrawingEntries(ServedTable& table) {
  table.Serve<pdmodel::DrawPageContents>(&DrawPageContentsEntry);
}
