// Float-to-integer conversion for measures taken from page geometry, which may be huge, infinite or
// NaN.
#pragma once

#include <algorithm>
#include <cmath>

// Cut toward zero and bounded to [-limit, limit] (limit below 2^24, so that it is exact as a
// float); NaN gives 0.
inline int CutToInt(float value, int limit = 1 << 20) {
  if (std::isnan(value)) return 0;
  const float bound = static_cast<float>(limit);
  return static_cast<int>(std::clamp(value, -bound, bound));
}
