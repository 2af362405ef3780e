// Device-independent bitmaps: the packed layout's headers and the two conversions between them and
// bitmaps. Rows run bottom-up (a negative height: top-down) and are padded to 4 bytes; the colour
// table of 4-byte entries follows the header. At 1, 4 and 8 bits the conversion to a DIB gives each
// pixel the nearest colour, by squared distance, of a fixed palette:
//   1 bit:  black, white;
//   4 bits: the 16 VGA colours (black, maroon, green, olive, navy, purple, teal, silver, grey, red,
//           lime, yellow, blue, fuchsia, aqua, white);
//   8 bits: a 6 x 6 x 6 colour cube (entry 36r + 6g + b, each level 51 times its index) followed by
//   40
//           greys (entry 216 + i has the level 255 * i / 39).
#pragma once

#include <cstdint>

#include "platform/win/Gdi.h"

struct BitmapInfoHeader {
  std::uint32_t size;
  std::int32_t width;
  std::int32_t height;
  std::uint16_t planes;
  std::uint16_t bitCount;
  std::uint32_t compression;
  std::uint32_t sizeImage;
  std::int32_t xPelsPerMeter;
  std::int32_t yPelsPerMeter;
  std::uint32_t clrUsed;
  std::uint32_t clrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

// The older 12-byte header, with 3-byte colour-table entries.
struct BitmapCoreHeader {
  std::uint32_t size;
  std::uint16_t width;
  std::uint16_t height;
  std::uint16_t planes;
  std::uint16_t bitCount;
};
static_assert(sizeof(BitmapCoreHeader) == 12);

struct RgbQuad {
  std::uint8_t blue, green, red, reserved;
};

constexpr std::uint32_t kDibRgb = 0;
constexpr std::uint32_t kDibRle8 = 1;
constexpr std::uint32_t kDibRle4 = 2;
constexpr unsigned kDibRgbColors = 0;  // the colour table holds colours, not palette indices

// Bytes of one padded row; computed in 64 bits.
std::uint64_t DibRowBytes(int bitCount, int width);

// Converts the bitmap to the format info asks for (40-byte header, bit count 1, 4, 8 or 24, no
// compression); the header's width and height become the bitmap's. Without bits it only fills in
// the image size and, at 1, 4 and 8 bits, the 2^bits entries of the colour table that follows info,
// and answers 1. With bits it also writes rows firstRow.. firstRow + rows - 1, counted from the
// bottom, and answers the number of rows written. Answers 0 for anything it cannot convert.
int ReadDibBits(DeviceContext dc, GdiHandle bitmap, unsigned firstRow, unsigned rows, void* bits,
                BitmapInfoHeader* info, unsigned usage);

// A bitmap initialised from a DIB: info (40-byte header, bit count 1, 4, 8 or 24, no compression)
// followed by its colour table, and bits holding every row. A palette index beyond the table paints
// black. Null for anything else.
GdiHandle CreateDeviceBitmap(DeviceContext dc, const BitmapInfoHeader* info, const void* bits,
                             unsigned usage);
