/*
 * Paints the swatch with a brush of its colour and the stock black pen, then puts the device
 * context's previous pen and brush back before deleting the brush.
 */
#include "ui/ColorSwatchButton.h"

void CColorSwatchButton::DrawItem(const DrawItemRecord& record) {
  GdiHandle brush = CreateSolidBrush(color_);
  GdiHandle oldBrush = SelectGdiObject(record.dc, brush);
  GdiHandle oldPen = SelectGdiObject(record.dc, BlackPen());
  const WindowRect& r = record.rect;
  DrawRectangle(record.dc, r.left, r.top, r.right, r.bottom);
  SelectGdiObject(record.dc, oldPen);
  SelectGdiObject(record.dc, oldBrush);
  DeleteGdiObject(brush);
}
