/*
 * Screen contexts, compatible bitmaps and palettes, built on the memory contexts and bitmap
 * objects of the GDI object module. Palette selection is tracked by a count on each palette and
 * recorded as a call on the context.
 */
#include "platform/win/ScreenDC.h"

#include "platform/win/GdiObjects.h"

DeviceContext GetScreenDC() { return CreateMemoryDC(); }

void ReleaseScreenDC(DeviceContext dc) { DeleteMemoryDC(dc); }

GdiHandle CreateCompatibleBitmap(DeviceContext /*dc*/, int width, int height) {
  GdiHandle bitmap = CreateBitmapObject(width, height);
  // Every existing pixel is reset to zero, which is black. A null bitmap from a bad size is passed
  // through as is.
  if (bitmap != nullptr) bitmap->pixels.assign(bitmap->pixels.size(), 0);
  return bitmap;
}

bool GetBitmapDimensions(GdiHandle bitmap, int* width, int* height) {
  if (bitmap == nullptr || bitmap->kind != GdiKind::kBitmap) return false;
  *width = bitmap->bitmapWidth, *height = bitmap->bitmapHeight;
  return true;
}

GdiHandle CreatePaletteObject(const std::vector<ColorRef>& entries) {
  if (entries.empty() || entries.size() > 256) return nullptr;
  auto* palette = new GdiObject{GdiKind::kPalette};
  palette->entries = entries;
  return palette;
}

GdiHandle SelectPaletteObject(DeviceContext dc, GdiHandle palette, bool background) {
  // A null context or a handle of the wrong kind returns null and changes nothing.
  if (dc == nullptr || (palette != nullptr && palette->kind != GdiKind::kPalette)) return nullptr;
  GdiHandle previous = dc->palette;
  // The count moves from the previous palette to the new one, so each palette knows how many
  // contexts hold it.
  if (previous != nullptr) --previous->selections;
  dc->palette = palette;
  if (palette != nullptr) ++palette->selections;
  RecordCall(dc, "SelectPalette",
             palette == nullptr ? 0 : static_cast<int>(palette->entries.size()), background ? 1 : 0,
             0, 0);
  return previous;
}

// The call is only recorded; the result is always 0.
int RealizeSelectedPalette(DeviceContext dc) {
  RecordCall(dc, "RealizePalette", 0, 0, 0, 0);
  return 0;
}
