// AcroView table: tools, the hit test of the host's own annotations, and the mouse drags.
#include <algorithm>

#include "platform/host/EngineCall.h"
#include "platform/host/FixedMath.h"
#include "platform/host/Host.h"

namespace {

// Every lookup below goes through Host::Current(), so these entries act on whichever host is
// current at call time.
ToolList& Tools() { return Host::Current().Tools(); }
HostPageView& PageView(PageViewHandle pageView) {
  return Host::Current().Views().Find(pageView).PageView();
}

ToolRecord* ActiveToolEntry() { return Tools().Active(); }
void SetActiveToolEntry(ToolRecord* tool, HostBool) { Tools().SetActive(tool); }
void RegisterToolEntry(ToolRecord* tool) { Tools().Register(tool); }

Atom ToolTypeEntry(ToolRecord* tool) {
  // An unregistered record or one without a getType callback raises kErrBadArgument instead of
  // being called.
  if (!Tools().IsRegistered(tool) || tool->getType == nullptr) Host::Raise(kErrBadArgument);
  return tool->getType();
}

// The page rectangles of the conversion page's own annotations, read under the engine's handling.
std::vector<FixedRect> AnnotationRects(HostPageView& view) {
  HostDocument& doc = view.Document();
  HostPage* page = doc.AcquirePage(view.ConversionPage());
  if (page == nullptr) return {};
  // AcquirePage counts an acquisition; it is undone at once because the rectangles are read now
  // and the page is not handed out.
  --page->acquired;
  std::vector<fz_rect> boxes;
  fz_context* ctx = doc.Context();
  // Engine errors while reading become kErrMissingObject; a missing Annots array has length 0, so
  // such a page yields no boxes.
  EngineCall(ctx, kErrMissingObject, [&] {
    pdf_obj* annots = pdf_dict_get(ctx, page->dict, PDF_NAME(Annots));
    const int count = pdf_array_len(ctx, annots);
    for (int i = 0; i < count; ++i) {
      pdf_obj* rect = pdf_dict_get(ctx, pdf_array_get(ctx, annots, i), PDF_NAME(Rect));
      // Rect entries that are not four-element arrays are skipped.
      if (pdf_array_len(ctx, rect) == 4) boxes.push_back(pdf_to_rect(ctx, rect));
    }
  });
  std::vector<FixedRect> rects;
  for (const fz_rect& b : boxes) {
    // Normalised so left is the smaller x and top the larger y; for example a Rect of [100 50 20
    // 200] gives left 20, top 200, right 100, bottom 50.
    rects.push_back(
        FixedRect{FixedFromDouble(std::min(b.x0, b.x1)), FixedFromDouble(std::max(b.y0, b.y1)),
                  FixedFromDouble(std::max(b.x0, b.x1)), FixedFromDouble(std::min(b.y0, b.y1))});
  }
  return rects;
}

HostBool HitTestEntry(PageViewHandle pageView, std::int16_t x, std::int16_t y, std::int32_t* hit) {
  HostPageView& view = PageView(pageView);
  if (hit == nullptr) Host::Raise(kErrBadArgument);
  *hit = 0;
  for (const FixedRect& rect : AnnotationRects(view)) {
    const DeviceRect d = view.PageToDevice(rect);
    // Inclusive on all four edges; the first containing rectangle decides, and *hit stays 0 when
    // none does or the page cannot be acquired.
    if (x >= d.left && x <= d.right && y >= d.top && y <= d.bottom) {
      *hit = 1;
      return 1;
    }
  }
  return 0;
}

DevicePoint ReleasePoint(std::int16_t x, std::int16_t y) {
  // During a scripted press this is its parked release point; otherwise it is (x, y), so the drag
  // ends where it began.
  return Tools().Release().value_or(DevicePoint{x, y});
}

void DragRectEntry(PageViewHandle pageView, std::int16_t x, std::int16_t y, DeviceRect* out) {
  // Called only to check the handle, so an unknown page view raises kErrBadArgument before out is
  // touched.
  PageView(pageView);
  if (out == nullptr) Host::Raise(kErrBadArgument);
  const DevicePoint up = ReleasePoint(x, y);
  *out = DeviceRect{x, y, up.x, up.y};
}

void DragCornerEntry(PageViewHandle pageView, std::int16_t x, std::int16_t y,
                     const DeviceRect* start, DeviceRect* out, std::int32_t corner, std::int32_t) {
  PageView(pageView);
  // corner must lie from kCornerTopLeft to kCornerBottomLeft; the last, unnamed argument is
  // ignored.
  if (start == nullptr || out == nullptr || corner < kCornerTopLeft || corner > kCornerBottomLeft)
    Host::Raise(kErrBadArgument);
  const DevicePoint up = ReleasePoint(x, y);
  *out = *start;
  // Only the two edges meeting at the dragged corner move: kCornerTopRight from left 10, top 20,
  // right 110, bottom 220, released at (150, 5), gives top 5 and right 150.
  const bool left = corner == kCornerTopLeft || corner == kCornerBottomLeft;
  const bool top = corner == kCornerTopLeft || corner == kCornerTopRight;
  (left ? out->left : out->right) = up.x;
  (top ? out->top : out->bottom) = up.y;
}

}  // namespace

// Puts each entry point into the served AcroView table under its selector.
void ServeToolEntries(ServedTable& table) {
  table.Serve<acroview::ActiveTool>(&ActiveToolEntry);
  table.Serve<acroview::SetActiveTool>(&SetActiveToolEntry);
  table.Serve<acroview::RegisterTool>(&RegisterToolEntry);
  table.Serve<acroview::ToolType>(&ToolTypeEntry);
  table.Serve<acroview::HitTest>(&HitTestEntry);
  table.Serve<acroview::DragRect>(&DragRectEntry);
  table.Serve<acroview::DragCorner>(&DragCornerEntry);
}
