/*
 * Drawing support for zones. A guard holds the page view's drawing port for one scope, and a
 * missing port or device context raises a host error. Zone colours come from the preferences by
 * zone type. Outlines and repaints are placed through the page view's page-to-device conversion.
 */
#include "plugin/zones/ZoneOutline.h"

#include "model/ZoneKeys.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/hostapi/PDModel.h"
#include "plugin/base/Preferences.h"

namespace {

Fixed Component(int value) {
  const float c = static_cast<float>(value & 0xFF);
  // Only the low byte counts: 255 scales to 65536, that is 1.0 in 16.16, and 0 scales to 0.
  return static_cast<Fixed>(c * 0.003921569f * 65536.0f + 0.5f);
}

}  // namespace

DrawingPortGuard::DrawingPortGuard(PageViewHandle pageView)
    : port_(CallHost<acroview::AcquireDrawingPort>(pageView)) {
  if (port_ == nullptr) HostRaise(kErrMissingObject);
}

DrawingPortGuard::~DrawingPortGuard() { CallHost<acroview::ReleaseDrawingPort>(port_); }

bool ZoneColor(std::int32_t type, std::int32_t* color) {
  switch (type) {
    case ZONE_TEXT: *color = gPrefs.TextColor; return true;
    case ZONE_TABLE: *color = gPrefs.TableColor; return true;
    case ZONE_GRAPHIC: *color = gPrefs.GraphicColor; return true;
    // Other types get no colour, and *color is left unchanged.
    default: return false;
  }
}

void RgbToHostColor(HostColor* color, int red, int green, int blue) {
  if (color == nullptr) return;
  *color = HostColor{1, Component(red), Component(green), Component(blue)};
}

void DrawZoneOutline(PageViewHandle pageView, const FixedRect& rect, int red, int green, int blue,
                     int width) {
  // A null page view draws nothing and raises no error.
  if (pageView == nullptr) return;
  DrawingPortGuard port(pageView);
  DeviceRect device{};
  CallHost<acroview::PageToDeviceRect>(pageView, &rect, &device);
  const DeviceContext dc = port.Context();
  if (dc == nullptr) HostRaise(kErrMissingObject);
  // The saved state gives the host's pen and brush back, also where it had none selected.
  const SelectedObjectScope pen(
      dc, CreatePenObject(kPenInsideFrame, width,
                          MakeRgb(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                                  static_cast<std::uint8_t>(blue))));
  // A null brush leaves the rectangle's inside unpainted, so only the outline shows.
  SelectGdiObject(dc, NullBrush());
  DrawRectangle(dc, device.left, device.top, device.right, device.bottom);
}

void RedrawShownPage(PageViewHandle pageView) {
  if (pageView == nullptr) return;
  const PageHandle page = CallHost<acroview::PageViewPage>(pageView);
  if (page == nullptr) return;
  FixedRect cropBox{};
  CallHost<pdmodel::PageCropBox>(page, &cropBox);
  DeviceRect device{};
  CallHost<acroview::PageToDeviceRect>(pageView, &cropBox, &device);
  // Invalidate marks the whole crop box, and RedrawNow repaints it at once.
  CallHost<acroview::Invalidate>(pageView, &device);
  CallHost<acroview::RedrawNow>(pageView);
}
