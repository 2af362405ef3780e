// Drawing helpers shared by the zone outline and the highlight of selected zones.
#pragma once

#include <cstdint>

#include "platform/hostapi/AcroView.h"
#include "platform/win/Gdi.h"

// A page view's drawing port, held for a scope; kErrMissingObject when the host gives none.
class DrawingPortGuard {
 public:
  explicit DrawingPortGuard(PageViewHandle pageView);
  ~DrawingPortGuard();
  DrawingPortGuard(const DrawingPortGuard&) = delete;
  DrawingPortGuard& operator=(const DrawingPortGuard&) = delete;
  DeviceContext Context() const { return static_cast<DeviceContext>(port_->deviceContext); }

 private:
  DrawingPort* port_;
};

// The device context's state saved and a new object selected for a scope: the state comes back and
// the object is deleted on every path.
class SelectedObjectScope {
 public:
  SelectedObjectScope(DeviceContext dc, GdiHandle object) : dc_(dc), object_(object) {
    SaveDCState(dc_);
    SelectGdiObject(dc_, object_);
  }
  ~SelectedObjectScope() {
    RestoreDCState(dc_);
    DeleteGdiObject(object_);
  }
  SelectedObjectScope(const SelectedObjectScope&) = delete;
  SelectedObjectScope& operator=(const SelectedObjectScope&) = delete;

 private:
  DeviceContext dc_;
  GdiHandle object_;
};

// The preference colour of a zone type (red in the low byte); false for a type that is none of the
// three.
bool ZoneColor(std::int32_t type, std::int32_t* color);
// Space 1 and each low byte c as trunc(c * 0.003921569f * 65536 + 0.5); a null record is left
// alone.
void RgbToHostColor(HostColor* color, int red, int green, int blue);
// An inside-frame rectangle of the given width and colour around the page rectangle, in the page
// view's drawing port. Nothing for a null page view; kErrMissingObject for a port without a device
// context. The port, pen and brush are given back on every path.
void DrawZoneOutline(PageViewHandle pageView, const FixedRect& rect, int red, int green, int blue,
                     int width);
// Marks the crop box of the page the view shows for repainting and repaints at once; nothing for a
// null page view or one that shows no page.
void RedrawShownPage(PageViewHandle pageView);
