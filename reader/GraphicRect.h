// A rectangle the page paints (an image, a filled area, a thick rule) with its colour; also the
// saved clip of a graphics-state push.
#pragma once

#include <cstdint>

#include "model/BaseObject.h"
#include "model/FloatRect.h"

class CGraphicRect : public CBaseObject {
 public:
  CGraphicRect(const CFloatRect& rect, std::uint32_t color) : Rect(rect), Color(color) {}

  CFloatRect Rect;
  std::uint32_t Color;  // 0x00BBGGRR; 0x80000000 when unknown
};
