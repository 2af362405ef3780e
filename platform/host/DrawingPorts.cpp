/*
 * Keeps one memory device context and bitmap per page view; they are made on first use and deleted
 * only by the destructor. Acquire marks a port as handed out and counts the outstanding ones, and
 * Release finds a port by its record's address. SetColor and Fill paint into a port's context and
 * do nothing for a view that has no port.
 */
#include "platform/host/DrawingPorts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/host/Host.h"
#include "platform/win/ScreenDC.h"

namespace {

// The value is clamped to 0..1 and then rounded: 0.5 gives 127.5, which rounds away from zero to
// 128.
std::uint8_t Component(Fixed value) {
  const double c = std::clamp(FixedToDouble(value), 0.0, 1.0);
  return static_cast<std::uint8_t>(std::lround(c * 255));
}

}  // namespace

DrawingPorts::~DrawingPorts() {
  for (auto& [pageView, port] : ports_) {
    DeleteMemoryDC(static_cast<DeviceContext>(port->record.deviceContext));
    DeleteGdiObject(port->bitmap);
  }
}

DrawingPorts::Port& DrawingPorts::PortOf(PageViewHandle pageView, int width, int height) {
  // operator[] inserts an empty entry for a new view, which is filled just below.
  std::unique_ptr<Port>& port = ports_[pageView];
  if (port == nullptr) {
    port = std::make_unique<Port>();
    port->record.deviceContext = CreateMemoryDC();
  }
  // A port given back gets a bitmap of the window's size, which may have changed since.
  int oldWidth = 0, oldHeight = 0;
  GetBitmapDimensions(port->bitmap, &oldWidth, &oldHeight);
  // The bitmap is replaced only while the port is not handed out, so a caller drawing into it
  // never loses it mid-use.
  if (!port->acquired && (oldWidth != width || oldHeight != height)) {
    GdiHandle bitmap = CreateBitmapObject(width, height);
    // Raising here, before anything is selected, leaves the port's old bitmap in place.
    if (bitmap == nullptr) Host::Raise(kErrNoMemory);
    SelectGdiObject(static_cast<DeviceContext>(port->record.deviceContext), bitmap);
    // The new bitmap is selected first, so the old one is no longer selected when it is deleted.
    DeleteGdiObject(std::exchange(port->bitmap, bitmap));
  }
  return *port;
}

DrawingPort* DrawingPorts::Acquire(PageViewHandle pageView, int width, int height) {
  Port& port = PortOf(pageView, width, height);
  // Acquiring a port that is already handed out leaves the count unchanged.
  if (!port.acquired) ++outstanding_;
  port.acquired = true;
  return &port.record;
}

void DrawingPorts::Release(DrawingPort* record) {
  for (auto& [pageView, port] : ports_) {
    if (&port->record != record) continue;
    // Releasing a port that is not handed out, such as a second release, breaks out of the loop
    // and raises kErrBadArgument.
    if (!port->acquired) break;
    port->acquired = false;
    --outstanding_;
    return;
  }
  Host::Raise(kErrBadArgument);
}

void DrawingPorts::SetColor(PageViewHandle pageView, const HostColor& color) {
  auto found = ports_.find(pageView);
  if (found == ports_.end()) return;
  found->second->color =
      MakeRgb(Component(color.red), Component(color.green), Component(color.blue));
}

void DrawingPorts::Fill(PageViewHandle pageView, const DeviceRect& rect) {
  auto found = ports_.find(pageView);
  if (found == ports_.end()) return;
  const auto dc = static_cast<DeviceContext>(found->second->record.deviceContext);
  GdiHandle brush = CreateSolidBrush(found->second->color);
  GdiHandle previous = SelectGdiObject(dc, brush);
  PatternBlit(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, kRopPatCopy);
  // The previous brush is restored so that the new brush is not selected when it is deleted.
  SelectGdiObject(dc, previous != nullptr ? previous : NullBrush());
  DeleteGdiObject(brush);
}

DeviceContext DrawingPorts::ContextOf(PageViewHandle pageView) const {
  auto found = ports_.find(pageView);
  return found == ports_.end() ? nullptr
                               : static_cast<DeviceContext>(found->second->record.deviceContext);
}
