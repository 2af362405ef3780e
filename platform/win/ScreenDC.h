// The screen's device context, bitmaps compatible with it and palettes. The screen is a true-colour
// 32-bit display, so a palette selected into a context changes no colour and realises no entry.
#pragma once

#include <vector>

#include "platform/win/Gdi.h"

// A context for the screen: it has no bitmap to draw on, but converts bitmaps (ReadDibBits). Each
// one taken is given back with ReleaseScreenDC.
DeviceContext GetScreenDC();
void ReleaseScreenDC(DeviceContext dc);

// A bitmap of the screen's format, every pixel black; null for a side of 0 or less or too large.
GdiHandle CreateCompatibleBitmap(DeviceContext dc, int width, int height);
// False when the handle is not a bitmap.
bool GetBitmapDimensions(GdiHandle bitmap, int* width, int* height);

// Null for no entries or more than 256.
GdiHandle CreatePaletteObject(const std::vector<ColorRef>& entries);
// Answers the palette selected before; null stands for the default palette, both ways. The
// background flag is recorded only.
GdiHandle SelectPaletteObject(DeviceContext dc, GdiHandle palette, bool background);
// The number of entries mapped into the system palette: always 0 on a true-colour screen.
int RealizeSelectedPalette(DeviceContext dc);
