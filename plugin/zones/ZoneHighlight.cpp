#include <algorithm>

#include "model/Items.h"
#include "model/Phrase.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/win/Gdi.h"
#include "plugin/base/Messages.h"
#include "plugin/base/Preferences.h"
#include "plugin/zones/ZoneAnnot.h"
#include "plugin/zones/ZoneContent.h"
#include "plugin/zones/ZoneOutline.h"

namespace {

constexpr int kGraphicInset = 3;
constexpr int kOutlineWidth = 3;
constexpr int kHandleSize = 10;

// Points far outside the fixed range (from a damaged page) are held at its ends.
Fixed ToFixed(double value) {
  return static_cast<Fixed>(std::clamp(value * 65536.0 + 0.5, -2147483648.0, 2147483647.0));
}

// The phrase's box in 16.16 page space, widened by the font's descent on the side below its text.
FixedRect DescentBox(const CPhrase& phrase) {
  FixedRect box{ToFixed(phrase.Box.left), ToFixed(phrase.Box.top), ToFixed(phrase.Box.right),
                ToFixed(phrase.Box.bottom)};
  const float metric = phrase.Style == nullptr ? 0.0f : phrase.Style->Metric3;
  const Fixed d = ToFixed(static_cast<double>(metric) * phrase.Size);
  if (phrase.Rotation == 0) box.bottom -= d;
  else if (phrase.Rotation == 90) box.right += d;
  else if (phrase.Rotation == 180) box.top += d;
  else if (phrase.Rotation == 270) box.left -= d;
  return box;
}

DeviceRect Device(int left, int top, int right, int bottom) {
  return DeviceRect{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                    static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)};
}

void Invert(DeviceContext dc, int left, int top, int right, int bottom) {
  PatternBlit(dc, left, top, right - left, bottom - top, kRopNotPatXorDst);
}

// The phrases that lie mostly inside the zone, each with room below for its descent; overlapping
// boxes are inverted once, or the second would restore the first.
void InvertPhrases(DeviceContext dc, PageViewHandle pageView, const CItemList& phrases,
                   const CFloatRect& zone) {
  for (const CPhrase* phrase : Items<const CPhrase>(phrases)) {
    if (phrase->Type == TYPE_SPACE || !zone.CoversFraction(phrase->Box, kCoveredFraction)) continue;
    const FixedRect box = DescentBox(*phrase);
    DeviceRect area{};
    CallHost<acroview::PageToDeviceRect>(pageView, &box, &area);
    Invert(dc, area.left, area.top, area.right, area.bottom);
    ExcludeClip(dc, area.left, area.top, area.right, area.bottom);
  }
}

// Inverts the content within update and the zone's device rectangle, which it answers: a graphic
// zone inside its frame, another zone's phrases; nothing unless the preferences ask for it.
DeviceRect HighlightContent(PageViewHandle pageView, const DeviceRect* update,
                            const FixedRect& rect, std::int32_t type, const CItemList& phrases,
                            const CFloatRect& zone) {
  DeviceRect device{};
  DrawingPortGuard port(pageView);
  const DeviceContext dc = port.Context();
  if (dc == nullptr) HostRaise(kErrMissingObject);
  const SelectedObjectScope brush(dc, CreateSolidBrush(GetSystemColor(kSysColorHighlight)));
  if (update != nullptr) {
    IntersectClip(dc, update->left, update->top, update->right, update->bottom);
  }
  CallHost<acroview::PageToDeviceRect>(pageView, &rect, &device);
  IntersectClip(dc, device.left, device.top, device.right, device.bottom);
  if (gPrefs.HighlightText == 0) return device;
  if (type == ZONE_GRAPHIC) {
    Invert(dc, device.left + kGraphicInset, device.top + kGraphicInset,
           device.right - kGraphicInset, device.bottom - kGraphicInset);
  } else {
    InvertPhrases(dc, pageView, phrases, zone);
  }
  return device;
}

// The outline in the zone type's colour, with handles at three corners; none for a type without.
void DrawFrame(PageViewHandle pageView, const FixedRect& rect, const DeviceRect& device,
               std::int32_t type) {
  std::int32_t color = 0;
  if (!ZoneColor(type, &color)) return;
  const int red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
  HostColor hostColor{};
  RgbToHostColor(&hostColor, red, green, blue);
  CallHost<acroview::SetDrawingColor>(pageView, &hostColor);
  DrawZoneOutline(pageView, rect, red, green, blue, kOutlineWidth);
  const int l = device.left, t = device.top, r = device.right, b = device.bottom, s = kHandleSize;
  const DeviceRect handles[] = {Device(l, b - s, l + s, b), Device(r - s, t, r, t + s),
                                Device(r - s, b - s, r, b)};
  for (const DeviceRect& handle : handles) CallHost<acroview::FillDeviceRect>(pageView, &handle);
}

}  // namespace

void CZoneAnnot::DrawContentHighlight(PageViewHandle pageView, const DeviceRect* update) {
  const std::optional<ErrorCode> error = RunGuarded([&] {
    const CFloatRect zone = ZoneFloatRect(*this);
    if (elements.IsEmpty()) CollectContent(false);
    FixedRect rect{};
    GetRect(&rect);
    const ZoneTypeCode type = GetZoneKey(*this, kKeyZoneType);
    const DeviceRect device = HighlightContent(pageView, update, rect, type, elements, zone);
    DrawFrame(pageView, rect, device, type);
  });
  if (error) ReportZoneError(kSiteZoneHighlight);
}
