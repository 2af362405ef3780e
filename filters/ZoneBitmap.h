// The bitmap a graphic zone is drawn into: its size from the zone's rectangle, the page's rotation,
// the view and the zone's keys, and the largest that can be made. The renderer draws by it and
// whatever accepts a zone's settings ahead of drawing asks it, so that the two never disagree.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/HostTypes.h"
#include "platform/hostapi/PDModel.h"

// Dots per inch of a zone's "Resolution" and "CustomRes": 1, 2, 3 give 100, 200, 300 and 4 the
// custom value; anything else, and a custom value of 0 or less, gives 0: the view's zoom.
int ZoneDotsPerInch(std::int32_t resolution, std::int32_t customRes);
// Bits per pixel of a zone's "ColorDepth": 0, 1, 2, 3 give 1, 4, 8, 24; anything else 8.
int ZoneBitsPerPixel(std::int32_t colorDepth);

struct ZoneBitmap {
  FixedMatrix rotation;  // the page's rotation
  FixedRect turned;      // the zone's rectangle turned by it, in points
  Fixed scale;           // points to pixels, 16.16
  int width, height;     // pixels: each edge of the turned rectangle rounded to the nearest pixel
  int bits;              // per pixel

  // Whether its rows, each padded to 4 bytes, take at most 2^31 - 1 bytes: a bitmap's size is a
  // 32-bit count.
  bool WithinLimit() const;
};

// The bitmap of a zone of the rectangle (page space, points) on the page, drawn through the page
// view at dpi (0: the view's zoom) and bits per pixel. Nothing when one inch of the view is 0
// device pixels wide: then there is no scale.
std::optional<ZoneBitmap> MeasureZoneBitmap(PageViewHandle pageView, PageHandle page,
                                            const FixedRect& rect, int dpi, int bits);
