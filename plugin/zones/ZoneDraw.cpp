// How a zone draws itself when the host repaints its page: a dotted outline and a label band in the
// zone type's colour.
#include <optional>
#include <string>

#include "platform/hostapi/HostFrame.h"
#include "platform/win/Gdi.h"
#include "platform/win/TextOutput.h"
#include "plugin/base/Messages.h"
#include "plugin/zones/ZoneAnnot.h"
#include "plugin/zones/ZoneLabel.h"
#include "plugin/zones/ZoneOutline.h"

namespace {

// Black on light zone colours, white on dark ones.
ColorRef LabelTextColor(int red, int green, int blue) {
  const int brightness = static_cast<int>(0.3f * red + 0.59f * green + 0.11f * blue);
  return brightness >= 128 ? MakeRgb(0, 0, 0) : MakeRgb(255, 255, 255);
}

}  // namespace

void CZoneAnnot::Draw(PageViewHandle pageView, const DeviceRect* update) {
  const std::optional<ErrorCode> error = RunGuarded([&] {
    const ZoneTypeCode type = GetZoneKey(*this, kKeyZoneType);
    const std::string label =
        ComposeZoneLabel(type, GetZoneKey(*this, kKeyTextLayout), GetZoneKey(*this, kKeyVertical),
                         GetZoneKey(*this, kKeyContinuousZones));
    std::int32_t color = 0;
    if (label.empty() || !ZoneColor(type, &color)) return;
    const auto red = static_cast<std::uint8_t>(color),
               green = static_cast<std::uint8_t>(color >> 8),
               blue = static_cast<std::uint8_t>(color >> 16);
    if (IsSelected()) DrawContentHighlight(pageView, update);
    DrawingPortGuard port(pageView);
    const DeviceContext dc = port.Context();
    if (dc == nullptr) HostRaise(kErrMissingObject);
    FixedRect rect{};
    GetRect(&rect);
    DeviceRect device{};
    CallHost<acroview::PageToDeviceRect>(pageView, &rect, &device);
    // The host's pen, brush, font, clip and colours come back with the saved state.
    const SelectedObjectScope pen(dc, CreatePenObject(kPenDot, 0, MakeRgb(red, green, blue)));
    SelectGdiObject(dc, NullBrush());
    if (update != nullptr)
      IntersectClip(dc, update->left, update->top, update->right, update->bottom);
    IntersectClip(dc, device.left, device.top, device.right, device.bottom);
    SetDCBackMode(dc, kBackTransparent);
    DrawRectangle(dc, device.left, device.top, device.right, device.bottom);
    SetDCBackColor(dc, MakeRgb(red, green, blue));
    SetDCBackMode(dc, kBackOpaque);
    SetDCTextColor(dc, LabelTextColor(red, green, blue));
    SelectGdiObject(dc, DefaultGuiFont());
    OutputText(dc, device.left, device.top + 1, label);
  });
  if (error) ReportZoneError(kSiteZoneDraw);
}
