/*
 * Lays out a document's pages in one vertical column at the view's zoom and rotation, and converts
 * between fixed-point page space and device pixels for the current conversion page. Frames caches
 * each page's box, rotation, size and position until the zoom, the rotation or the pages change.
 * Scrolling and window size decide which pages are visible, and most changes make the first
 * visible page both the shown and the conversion page. Invalidated areas queue per view and merge
 * once the queue is full. CInvalidationRecording objects stack through a file-level pointer and
 * log every area by view handle.
 */
#include "platform/host/HostPageView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/host/FixedMath.h"
#include "platform/host/Host.h"
#include "platform/host/PageBoxes.h"

namespace {

// The innermost live recording; each recording's previous_ links to the one it replaced.
CInvalidationRecording* gRecording = nullptr;

std::int16_t DeviceValue(double value) {
  // Rounds half away from zero and clamps to the int16 range: 40000.4 gives 32767, and -2.5 gives
  // -3.
  return static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
}

}  // namespace

HostPageView::HostPageView(HostDocument& doc, PageViewHandle handle, AVDoc view)
    : doc_(doc), handle_(handle), view_(view) {
  // With at least one page, page 0 starts as both the shown and the conversion page.
  if (doc_.PageCount() > 0) shown_ = conversion_ = 0;
}

// A view opened later with the same handle starts with no areas.
HostPageView::~HostPageView() {
  // Walks the whole stack of live recordings.
  for (CInvalidationRecording* recording = gRecording; recording != nullptr;
       recording = recording->previous_)
    recording->areas_.erase(handle_);
}

void HostPageView::SetWindowSize(int width, int height) {
  // The upper limit keeps the window within the int16 values that Invalidate and DeviceRect use.
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) Host::Raise(kErrBadArgument);
  width_ = width;
  height_ = height;
  ShowTopPage();
}

void HostPageView::SetZoom(double zoom) {
  // The negated test also refuses NaN.
  if (!(zoom > 0 && zoom <= 64)) Host::Raise(kErrBadArgument);
  zoom_ = zoom;
  frames_.clear();
  ShowTopPage();
}

void HostPageView::SetRotation(std::int32_t degrees) {
  if (degrees % 90 != 0) Host::Raise(kErrBadArgument);
  // Normalises negative and large angles: -90 gives 270, and 450 gives 90.
  rotation_ = ((degrees % 360) + 360) % 360;
  frames_.clear();
  ShowTopPage();
}

void HostPageView::PagesChanged() {
  frames_.clear();
  // Both are reset to -1 so that the check below can tell when ShowTopPage found no visible page.
  // For example, a view scrolled to page 9 of a document now holding 5 pages goes to page 4.
  shown_ = conversion_ = -1;
  ShowTopPage();
  const auto count = static_cast<std::int32_t>(Frames().size());
  if (shown_ == -1 && count > 0) GoTo(count - 1);  // the pages scrolled to are gone
}

// The crop box (the media box when there is none, a letter page when neither is usable) and the
// rotation of every page, read once per layout.
const std::vector<HostPageView::Frame>& HostPageView::Frames() {
  // A document without pages leaves the cache empty, so it is rebuilt on every call.
  if (!frames_.empty()) return frames_;
  const std::int32_t count = doc_.PageCount();
  std::vector<Frame> frames;
  frames.reserve(static_cast<std::size_t>(count));
  double layoutTop = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    const PageBoxes boxes = ReadPageBoxes(doc_, doc_.PageObject(i));
    const fz_rect& box = boxes.crop;
    Frame f{box.x0, box.y0, box.x1, box.y1, (boxes.rotation + rotation_) % 360, layoutTop, 0, 0};
    // Width and height are in device pixels. A 612×792 crop box at zoom 2 turned 90 degrees gives
    // a width of 1584 and a height of 1224.
    const double w = (f.right - f.left) * zoom_, h = (f.top - f.bottom) * zoom_;
    const bool upright = f.rotation == 0 || f.rotation == 180;
    f.width = upright ? w : h;
    f.height = upright ? h : w;
    // layoutTop is the distance of the page's top from the top of the column, with kPageGap
    // between pages.
    layoutTop += f.height + kPageGap;
    frames.push_back(f);
  }
  frames_ = std::move(frames);
  return frames_;
}

void HostPageView::CheckPage(std::int32_t page) {
  // Calling Frames here fills frames_, so callers may index it directly after the check.
  if (page < 0 || page >= static_cast<std::int32_t>(Frames().size())) Host::Raise(kErrBadArgument);
}

const HostPageView::Frame& HostPageView::FrameOf(std::int32_t page) {
  CheckPage(page);
  return frames_[static_cast<std::size_t>(page)];
}

void HostPageView::ShowTopPage() {
  const std::int32_t top = FirstVisible();
  // When no page is visible, the shown and conversion pages keep their old values.
  if (top >= 0) shown_ = conversion_ = top;
}

void HostPageView::ShowPage(std::int32_t page) {
  CheckPage(page);
  shown_ = conversion_ = page;
}

void HostPageView::GoTo(std::int32_t page) {
  // Puts the page's top at the scroll position and leaves the horizontal scroll alone.
  scrollY_ = FrameOf(page).layoutTop;
  shown_ = conversion_ = page;
}

void HostPageView::FitWindowToPage(std::int32_t page) {
  const Frame& f = FrameOf(page);
  // Rounds up so that the whole page fits. SetWindowSize raises for a page larger than 32767
  // pixels, and it picks a top page from the old scroll before the scroll below is set.
  SetWindowSize(static_cast<int>(std::ceil(f.width)), static_cast<int>(std::ceil(f.height)));
  scrollX_ = 0;
  scrollY_ = f.layoutTop;
  shown_ = conversion_ = page;
}

void HostPageView::ScrollIntoView(const DeviceRect& rect, bool horizontal, bool vertical,
                                  int margin) {
  // Scrolls back when the rect comes closer to the near edge than margin. Past the far edge, it
  // scrolls forward, but never so far that the near side would cross the margin. With height 500,
  // margin 10 and rows 480..520, the result is min(30, 470), so the scroll grows by 30.
  auto delta = [margin](double low, double high, double extent) {
    if (low - margin < 0) return low - margin;
    if (high + margin > extent) return std::min(high + margin - extent, low - margin);
    return 0.0;
  };
  if (horizontal)
    scrollX_ += delta(std::min(rect.left, rect.right), std::max(rect.left, rect.right), width_);
  if (vertical)
    scrollY_ += delta(std::min(rect.top, rect.bottom), std::max(rect.top, rect.bottom), height_);
  ShowTopPage();
}

bool HostPageView::IsVisible(std::int32_t page) {
  if (page < 0 || page >= static_cast<std::int32_t>(Frames().size())) return false;
  const Frame& f = frames_[static_cast<std::size_t>(page)];
  const double x = OriginX(), y = OriginY(f);
  // The page must overlap the window by some amount; merely touching an edge does not count.
  return x < width_ && x + f.width > 0 && y < height_ && y + f.height > 0;
}

std::int32_t HostPageView::FirstVisible() {
  const auto count = static_cast<std::int32_t>(Frames().size());
  for (std::int32_t i = 0; i < count; ++i) {
    if (IsVisible(i)) return i;
  }
  return -1;
}

std::int32_t HostPageView::LastVisible() {
  for (auto i = static_cast<std::int32_t>(Frames().size()) - 1; i >= 0; --i) {
    if (IsVisible(i)) return i;
  }
  return -1;
}

std::int32_t HostPageView::SetConversionPage(std::int32_t page) {
  CheckPage(page);
  const std::int32_t previous = conversion_;
  conversion_ = page;
  // The previous page is returned so that a caller can restore it.
  return previous;
}

DeviceRect HostPageView::PageToDevice(const FixedRect& rect) {
  const Frame& f = FrameOf(conversion_);
  const double ox = OriginX(), oy = OriginY(f), z = zoom_;
  auto map = [&](double x, double y, double& dx, double& dy) {
    switch (f.rotation) {
      case 90: dx = (y - f.bottom) * z, dy = (x - f.left) * z; break;
      case 180: dx = (f.right - x) * z, dy = (y - f.bottom) * z; break;
      case 270: dx = (f.top - y) * z, dy = (f.right - x) * z; break;
      default: dx = (x - f.left) * z, dy = (f.top - y) * z; break;
    }
    dx += ox, dy += oy;
  };
  double x1, y1, x2, y2;
  map(FixedToDouble(rect.left), FixedToDouble(rect.top), x1, y1);
  map(FixedToDouble(rect.right), FixedToDouble(rect.bottom), x2, y2);
  // The two corners are mapped through the rotation and then sorted, so the result has left ≤
  // right and top ≤ bottom at any rotation. At zoom 1, rotation 0 and a 0,0,612,792 box, page
  // (0,792) maps to device (0,0) plus the origin.
  return DeviceRect{DeviceValue(std::min(x1, x2)), DeviceValue(std::min(y1, y2)),
                    DeviceValue(std::max(x1, x2)), DeviceValue(std::max(y1, y2))};
}

FixedMatrix HostPageView::PageToDeviceMatrix() {
  const Frame& f = FrameOf(conversion_);
  const double ox = OriginX(), oy = OriginY(f), z = zoom_;
  // Rows {a, b}, {c, d}, {h, v}: device x = a x + c y + h, device y = b x + d y + v.
  double m[6];
  // Each case matches the corresponding mapping in PageToDevice; for example, at 90 degrees device
  // x = z·y − bottom·z. The view origin is added to the translation afterwards.
  switch (f.rotation) {
    case 90:
      m[0] = 0, m[1] = z, m[2] = z, m[3] = 0, m[4] = -f.bottom * z, m[5] = -f.left * z;
      break;
    case 180:
      m[0] = -z, m[1] = 0, m[2] = 0, m[3] = z, m[4] = f.right * z, m[5] = -f.bottom * z;
      break;
    case 270: m[0] = 0, m[1] = -z, m[2] = -z, m[3] = 0, m[4] = f.top * z, m[5] = f.right * z; break;
    default: m[0] = z, m[1] = 0, m[2] = 0, m[3] = -z, m[4] = -f.left * z, m[5] = f.top * z; break;
  }
  return FixedMatrix{FixedFromDouble(m[0]), FixedFromDouble(m[1]),      FixedFromDouble(m[2]),
                     FixedFromDouble(m[3]), FixedFromDouble(m[4] + ox), FixedFromDouble(m[5] + oy)};
}

FixedRect HostPageView::DeviceToPage(const DeviceRect& rect) {
  const Frame& f = FrameOf(conversion_);
  const double ox = OriginX(), oy = OriginY(f), z = zoom_;
  auto map = [&](double dx, double dy, double& x, double& y) {
    const double u = (dx - ox) / z, v = (dy - oy) / z;
    // Each case undoes the matching case of PageToDevice. At 90 degrees, dy = (x − left)·z becomes
    // x = left + v.
    switch (f.rotation) {
      case 90: x = f.left + v, y = f.bottom + u; break;
      case 180: x = f.right - u, y = f.bottom + v; break;
      case 270: x = f.right - v, y = f.top - u; break;
      default: x = f.left + u, y = f.top - v; break;
    }
  };
  double x1, y1, x2, y2;
  map(rect.left, rect.top, x1, y1);
  map(rect.right, rect.bottom, x2, y2);
  // The page rect keeps y pointing up: top holds the larger y.
  return FixedRect{FixedFromDouble(std::min(x1, x2)), FixedFromDouble(std::max(y1, y2)),
                   FixedFromDouble(std::max(x1, x2)), FixedFromDouble(std::min(y1, y2))};
}

void HostPageView::Invalidate(const DeviceRect* rect) {
  const DeviceRect area = rect != nullptr ? *rect
                                          : DeviceRect{0, 0, static_cast<std::int16_t>(width_),
                                                       static_cast<std::int16_t>(height_)};
  // A recording logs every area, even those that the pending queue merges away.
  if (gRecording != nullptr) gRecording->areas_[handle_].push_back(area);
  if (pending_.size() < kMostPending) {
    pending_.push_back(area);
    return;
  }
  // At the limit, the new area and all pending ones merge into their bounding box. That leaves one
  // entry, so later areas queue separately again until the limit is reached.
  DeviceRect all = area;
  for (const DeviceRect& r : pending_) {
    all.left = std::min(all.left, r.left), all.top = std::min(all.top, r.top);
    all.right = std::max(all.right, r.right), all.bottom = std::max(all.bottom, r.bottom);
  }
  pending_.assign(1, all);
}

void HostPageView::RedrawNow() {
  pending_.clear();
  ++redraws_;
}

// Pushes this recording on the stack; the destructor pops it. Recordings must therefore end in the
// reverse order of their creation.
CInvalidationRecording::CInvalidationRecording() : previous_(std::exchange(gRecording, this)) {}

CInvalidationRecording::~CInvalidationRecording() { gRecording = previous_; }

const std::vector<DeviceRect>& CInvalidationRecording::Areas(PageViewHandle pageView) const {
  // A view with no areas gets a shared empty vector, never an inserted entry.
  static const std::vector<DeviceRect> none;
  const auto found = areas_.find(pageView);
  return found == areas_.end() ? none : found->second;
}
