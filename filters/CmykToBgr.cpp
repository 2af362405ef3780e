/*
 * Converts one CMYK sample, black first, into a bitmap colour entry.
 */
#include "filters/CmykToBgr.h"

#include <algorithm>

void ConvertCmykToBgr(const unsigned char cmyk[4], unsigned char bgr[4]) {
  for (int i = 0; i < 3; ++i)
    bgr[i] = static_cast<unsigned char>(255 - std::min(255, cmyk[i + 1] + cmyk[0]));
  bgr[3] = 0;
}
