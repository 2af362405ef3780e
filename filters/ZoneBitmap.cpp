/*
 * Turns a zone's keys and a page view into the pixel size of the bitmap to draw. ZoneDotsPerInch
 * and ZoneBitsPerPixel read the keys. MeasureZoneBitmap turns the zone by the page rotation and
 * scales its edges to pixels. WithinLimit checks the bitmap's byte size.
 */
#include "filters/ZoneBitmap.h"

#include <cmath>
#include <cstdlib>

#include "model/ZoneKeys.h"
#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/hostapi/PDModel.h"
#include "platform/win/DibBits.h"

namespace {

constexpr std::uint64_t kMaxBitmapBytes = 0x7FFFFFFF;

// The scale from points to pixels, in 16.16; nothing for an inch of the view 0 pixels wide.
std::optional<Fixed> Scale(PageViewHandle pageView, int dpi) {
  const Fixed zoom = CallHost<acroview::PageViewZoom>(pageView);
  // With a dpi of 0, the view's zoom is the scale. Otherwise the zoom is multiplied by dpi and
  // divided by the pixel width of one inch in the view. Example: a zoom of 1.0, an inch of 100
  // pixels and 200 dpi give 2.0, which is 131072 in 16.16.
  if (dpi == 0) return zoom;
  const FixedRect inch{0, FixedFromInt(72), FixedFromInt(72), 0};
  DeviceRect device{};
  CallHost<acroview::PageToDeviceRect>(pageView, &inch, &device);
  const int w = std::abs(device.right - device.left);
  if (w == 0) return std::nullopt;
  return static_cast<Fixed>(zoom / 65536.0 * dpi / w * 65536.0 + 0.5);
}

FixedMatrix Rotation(std::int32_t degrees) {
  switch (degrees) {
    case 90: return {0, -kFixedOne, kFixedOne, 0, 0, 0};
    case 180: return {-kFixedOne, 0, 0, -kFixedOne, 0, 0};
    case 270: return {0, kFixedOne, -kFixedOne, 0, 0, 0};
    // Any rotation other than 90, 180 or 270 gives the identity.
    default: return {kFixedOne, 0, 0, kFixedOne, 0, 0};
  }
}

// Pixels of a side in points: rounded to the nearest pixel (down at one half, for negative sides
// too, so a turned page loses no row).
int Pixels(Fixed side, Fixed scale) {
  // floor(x + 0.5): 2.5 gives 3, and -2.5 gives -2.
  return static_cast<int>(std::floor(FixedToDouble(side) * FixedToDouble(scale) + 0.5));
}

}  // namespace

int ZoneDotsPerInch(std::int32_t resolution, std::int32_t customRes) {
  int dpi = 0;
  switch (resolution) {
    case RES_100: dpi = 100; break;
    case RES_200: dpi = 200; break;
    case RES_300: dpi = 300; break;
    case RES_CUSTOM: dpi = customRes; break;
    default: break;
  }
  return dpi > 0 ? dpi : 0;
}

int ZoneBitsPerPixel(std::int32_t colorDepth) {
  switch (colorDepth) {
    case DEPTH_1: return 1;
    case DEPTH_4: return 4;
    case DEPTH_24: return 24;
    default: return 8;
  }
}

bool ZoneBitmap::WithinLimit() const {
  // The height is widened to 64 bits, so the product is taken in 64 bits before it is compared.
  return DibRowBytes(bits, width) * static_cast<std::uint64_t>(height) <= kMaxBitmapBytes;
}

std::optional<ZoneBitmap> MeasureZoneBitmap(PageViewHandle pageView, PageHandle page,
                                            const FixedRect& rect, int dpi, int bits) {
  const std::optional<Fixed> scale = Scale(pageView, dpi);
  if (!scale) return std::nullopt;
  ZoneBitmap bitmap{};
  bitmap.rotation = Rotation(CallHost<pdmodel::PageRotation>(page));
  CallHost<acrosupport::TransformRect>(&bitmap.turned, &bitmap.rotation, &rect);
  bitmap.scale = *scale;
  // Each edge is rounded on its own and the absolute difference is taken, since after turning,
  // right may lie left of left.
  bitmap.width = std::abs(Pixels(bitmap.turned.right, *scale) - Pixels(bitmap.turned.left, *scale));
  bitmap.height =
      std::abs(Pixels(bitmap.turned.top, *scale) - Pixels(bitmap.turned.bottom, *scale));
  bitmap.bits = bits;
  return bitmap;
}
