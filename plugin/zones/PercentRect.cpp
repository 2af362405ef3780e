/*
 * Checks and converts zone rectangles given as percentages of a crop box, with integer and float
 * overloads that share one template each. The check tests range first, then edge order. The
 * conversion scales each edge separately and raises a host error rather than let a product wrap.
 */
#include "plugin/zones/PercentRect.h"

#include <cmath>
#include <limits>

#include "platform/hostapi/HostFrame.h"

namespace {

template <class T>
PercentRectFault FaultOf(T left, T bottom, T right, T top) {
  // Written so that a NaN fails too.
  for (T value : {left, bottom, right, top})
    if (!(value >= 0 && value <= 100)) return PercentRectFault::kOutOfRange;
  // Equal edges fail too: left 20 and right 20 answer kLeftNotBelowRight.
  if (!(left < right)) return PercentRectFault::kLeftNotBelowRight;
  if (!(bottom < top)) return PercentRectFault::kBottomNotBelowTop;
  return PercentRectFault::kNone;
}

template <class T>
Fixed Scaled(Fixed coordinate, T percent) {
  // Example: a crop right of 612 points is 40108032 in 16.16. Divided by 100 it truncates to
  // 401080, and times 50 it gives 20054000, just under 306 points.
  const double product =
      std::trunc(static_cast<double>(coordinate / 100) * static_cast<double>(percent));
  if (!(product >= std::numeric_limits<Fixed>::min() &&
        product <= std::numeric_limits<Fixed>::max()))
    HostRaise(kErrBadArgument);
  return static_cast<Fixed>(product);
}

template <class T>
FixedRect RectOf(const FixedRect& crop, T left, T bottom, T right, T top) {
  return FixedRect{Scaled(crop.right, left), Scaled(crop.top, top), Scaled(crop.right, right),
                   Scaled(crop.top, bottom)};
}

}  // namespace

PercentRectFault CheckPercentRect(std::int32_t left, std::int32_t bottom, std::int32_t right,
                                  std::int32_t top) {
  return FaultOf(left, bottom, right, top);
}

PercentRectFault CheckPercentRect(float left, float bottom, float right, float top) {
  return FaultOf(left, bottom, right, top);
}

FixedRect PercentRectOnPage(const FixedRect& crop, std::int32_t left, std::int32_t bottom,
                            std::int32_t right, std::int32_t top) {
  return RectOf(crop, left, bottom, right, top);
}

FixedRect PercentRectOnPage(const FixedRect& crop, float left, float bottom, float right,
                            float top) {
  return RectOf(crop, left, bottom, right, top);
}
