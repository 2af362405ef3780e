// A zone's rectangle given in percent of its page's crop box, as the automation gives it: which
// edges are acceptable, and the rectangle in points they stand for.
#pragma once

#include <cstdint>

#include "platform/hostapi/HostTypes.h"

// What is wrong with the edges, checked in this order: a percentage outside 0 to 100 (NaN
// included), left not below right, bottom not below top.
enum class PercentRectFault { kNone, kOutOfRange, kLeftNotBelowRight, kBottomNotBelowTop };

PercentRectFault CheckPercentRect(std::int32_t left, std::int32_t bottom, std::int32_t right,
                                  std::int32_t top);
PercentRectFault CheckPercentRect(float left, float bottom, float right, float top);

// The rectangle in points: horizontal edges scaled by the crop box's right value and vertical ones
// by its top value (not its width and height), which automation clients rely on. Each is one
// percent of the crop box value, truncated, times the percentage, truncated; kErrBadArgument is
// raised for a product outside the 16.16 range.
FixedRect PercentRectOnPage(const FixedRect& crop, std::int32_t left, std::int32_t bottom,
                            std::int32_t right, std::int32_t top);
FixedRect PercentRectOnPage(const FixedRect& crop, float left, float bottom, float right,
                            float top);
