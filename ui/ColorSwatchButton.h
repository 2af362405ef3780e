// The colour swatch of the Zones page (control 1303): an owner-drawn button that shows one colour
// as a filled rectangle with a black frame.
#pragma once

#include "platform/mfc/OwnerDrawnButton.h"

class CColorSwatchButton : public COwnerDrawnButton {
 public:
  ColorRef Color() const { return color_; }
  void SetColor(ColorRef color) { color_ = color; }

  void DrawItem(const DrawItemRecord& record) override;

 private:
  ColorRef color_ = 0;
};
