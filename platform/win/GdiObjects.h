// The records behind drawing handles and device contexts. Internal to the drawing stand-in.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Gdi.h"

enum class GdiKind { kBitmap, kBrush, kPen, kFont, kPalette };

struct TextFace;  // a FreeType face at one pixel size (TextOutput.cpp)

struct GdiObject {
  GdiKind kind;
  ColorRef color = 0;
  int style = kPenSolid;
  int width = 0;
  bool hollow = false;  // the null brush
  bool stock = false;
  int selections = 0;
  int bitmapWidth = 0, bitmapHeight = 0;
  std::vector<ColorRef> pixels = {};  // rows from the top
  // A monochrome 8 x 8 brush pattern, one byte per row, bit 7 leftmost: a set bit paints the
  // context's background colour, a clear bit its text colour. Empty for a solid brush.
  std::vector<std::uint8_t> pattern = {};
  std::shared_ptr<TextFace> face = {};  // fonts
  std::vector<ColorRef> entries = {};   // palettes
};

struct DeviceContextState {
  struct Saved {
    GdiHandle pen, brush, font;
    std::vector<bool> clip;
    ColorRef textColor, backColor;
    int backMode;
  };
  GdiHandle bitmap = nullptr, brush = nullptr, pen = nullptr, font = nullptr, palette = nullptr;
  std::vector<bool> clip;  // true: the pixel may be painted
  std::vector<Saved> saved;
  ColorRef textColor = 0;
  ColorRef backColor = MakeRgb(255, 255, 255);
  int backMode = 2;  // opaque
};

// The colour the selected brush paints at a device pixel (black without a brush).
ColorRef BrushColorAt(const DeviceContextState& dc, int x, int y);
// Sets a pixel through the clip; the caller keeps (x, y) within the bitmap.
void PaintPixel(DeviceContext dc, int x, int y, ColorRef color);
// Applies a raster operation whose truth table holds the result at bit (pattern << 2 | source << 1
// | destination) to each bit of the colours.
ColorRef ApplyRop(std::uint8_t table, ColorRef pattern, ColorRef source, ColorRef dest);
// Notes the call in the drawing recording, if one lives.
void RecordCall(DeviceContext dc, const char* name, int a, int b, int c, int d,
                std::uint32_t extra = 0);
