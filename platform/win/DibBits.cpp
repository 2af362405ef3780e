/*
 * Converts between bitmaps held as ColorRef pixels, top row first, and packed DIB rows.
 * ReadDibBits fills the header and writes the fixed palette's colour table for the requested bit
 * count, then packs each requested row as BGR bytes or as nearest-palette indices.
 * CreateDeviceBitmap unpacks every row through the DIB's own colour table. Both check the header
 * with Convertible first and take row strides from DibRowBytes.
 */
#include "platform/win/DibBits.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/win/GdiObjects.h"

namespace {

// A ColorRef holds red in the low byte, green in the next and blue in the third (0x00BBGGRR).
int Red(ColorRef c) { return c & 0xFF; }
int Green(ColorRef c) { return (c >> 8) & 0xFF; }
int Blue(ColorRef c) { return (c >> 16) & 0xFF; }

// Squared distance in RGB; the largest, 3 * 255 * 255 = 195075, fits an int.
int Distance(ColorRef a, ColorRef b) {
  const int r = Red(a) - Red(b), g = Green(a) - Green(b), bl = Blue(a) - Blue(b);
  return r * r + g * g + bl * bl;
}

// Only 1, 4 and 8 reach here; 8 gives the 216 cube entries and then 40 greys, 256 in all.
std::vector<ColorRef> FixedPalette(int bitCount) {
  if (bitCount == 1) return {MakeRgb(0, 0, 0), MakeRgb(255, 255, 255)};
  if (bitCount == 4) {
    // Written as ColorRef values, so 0x000080 is maroon and 0x800000 is navy.
    return {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
            0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  }
  std::vector<ColorRef> entries;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) entries.push_back(MakeRgb(51 * r, 51 * g, 51 * b));
  for (int i = 0; i < 40; ++i) {
    // Integer division, so i = 20 gives 5100 / 39 = 130 and i = 39 gives 255.
    const auto level = static_cast<std::uint8_t>(255 * i / 39);
    entries.push_back(MakeRgb(level, level, level));
  }
  return entries;
}

// The cube is searched component by component (its nearest entry is separable), the greys by their
// mean; the nearer of the two wins.
int NearestOfCube(ColorRef color, const std::vector<ColorRef>& palette) {
  // Rounds a component to the nearest of the six levels: 130 gives 155 / 51 = 3, level 153; 255
  // gives 5.
  const auto level = [](int v) { return (v + 25) / 51; };
  const int cube = 36 * level(Red(color)) + 6 * level(Green(color)) + level(Blue(color));
  const int mean = (Red(color) + Green(color) + Blue(color)) / 3;
  // Inverts 255 * i / 39 with rounding: a mean of 130 gives (5070 + 127) / 255 = 20, entry 236.
  const int grey = 216 + (mean * 39 + 127) / 255;
  // On a tie the cube entry wins.
  return Distance(color, palette[grey]) < Distance(color, palette[cube]) ? grey : cube;
}

int Nearest(ColorRef color, const std::vector<ColorRef>& palette) {
  // Only the 8-bit palette has 256 entries; smaller ones are searched in full, and the first of
  // equal distances is kept.
  if (palette.size() == 256) return NearestOfCube(color, palette);
  int best = 0;
  for (int i = 1; i < static_cast<int>(palette.size()); ++i)
    if (Distance(color, palette[i]) < Distance(color, palette[best])) best = i;
  return best;
}

// RLE compression, the 12-byte core header and other bit counts are refused.
bool Convertible(const BitmapInfoHeader& info) {
  const int bits = info.bitCount;
  return info.size == sizeof(BitmapInfoHeader) && info.compression == kDibRgb &&
         (bits == 1 || bits == 4 || bits == 8 || bits == 24);
}

void WriteColorTable(const std::vector<ColorRef>& palette, BitmapInfoHeader* info) {
  // The table starts right after the header, so the caller's buffer must hold palette.size()
  // entries there (none at 24 bits).
  auto* table = reinterpret_cast<RgbQuad*>(info + 1);
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const ColorRef c = palette[i];
    table[i] = {static_cast<std::uint8_t>(Blue(c)), static_cast<std::uint8_t>(Green(c)),
                static_cast<std::uint8_t>(Red(c)), 0};
  }
}

// out must be zeroed first, because indices are ORed in from the most significant bits down.
void PackRow(const ColorRef* pixels, int width, int bits, const std::vector<ColorRef>& palette,
             std::uint8_t* out) {
  for (int x = 0; x < width; ++x) {
    const ColorRef c = pixels[x];
    if (bits == 24) {
      out[3 * x] = Blue(c), out[3 * x + 1] = Green(c), out[3 * x + 2] = Red(c);
      continue;
    }
    const int index = Nearest(c, palette);
    const int perByte = 8 / bits;
    // At 4 bits and x = 3: perByte is 2 and shift is 8 - 4 * 2 = 0, the low nibble of byte 1.
    const int shift = 8 - bits * (x % perByte + 1);
    out[x / perByte] |= static_cast<std::uint8_t>(index << shift);
  }
}

ColorRef UnpackPixel(const std::uint8_t* row, int x, int bits, const RgbQuad* table,
                     unsigned entries) {
  if (bits == 24) return MakeRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
  const int perByte = 8 / bits;
  // At 1 bit and x = 10: byte 1, shift 8 - 1 * 3 = 5, mask 1.
  const unsigned index = (row[x / perByte] >> (8 - bits * (x % perByte + 1))) & ((1u << bits) - 1);
  // An index past the table's used entries paints black.
  if (index >= entries) return 0;
  return MakeRgb(table[index].red, table[index].green, table[index].blue);
}

}  // namespace

std::uint64_t DibRowBytes(int bitCount, int width) {
  // Rounds the bits up to whole 32-bit words: 24 bits by 5 pixels is 120, (120 + 31) / 32 = 4
  // words, 16 bytes.
  return (static_cast<std::uint64_t>(bitCount) * static_cast<std::uint64_t>(width) + 31) / 32 * 4;
}

int ReadDibBits(DeviceContext dc, GdiHandle bitmap, unsigned firstRow, unsigned rows, void* bits,
                BitmapInfoHeader* info, unsigned usage) {
  if (dc == nullptr || bitmap == nullptr || bitmap->kind != GdiKind::kBitmap || info == nullptr ||
      usage != kDibRgbColors || !Convertible(*info)) {
    return 0;
  }
  const int width = bitmap->bitmapWidth, height = bitmap->bitmapHeight;
  const int bitCount = info->bitCount;
  const std::uint64_t rowBytes = DibRowBytes(bitCount, width);
  info->width = width, info->height = height, info->planes = 1;
  // The image size is filled in even when only a size query is made.
  info->sizeImage = static_cast<std::uint32_t>(rowBytes * height);
  const std::vector<ColorRef> palette =
      bitCount == 24 ? std::vector<ColorRef>{} : FixedPalette(bitCount);
  WriteColorTable(palette, info);
  if (bits == nullptr) return 1;
  // firstRow counts from the bottom, so a start at or past the height writes nothing.
  if (firstRow >= static_cast<unsigned>(height)) return 0;
  // Clamps the count so that the last row written is at most the top one.
  rows = std::min(rows, static_cast<unsigned>(height) - firstRow);
  auto* out = static_cast<std::uint8_t*>(bits);
  for (unsigned i = 0; i < rows; ++i) {
    // DIB row firstRow + i, counted from the bottom, is this pixel row counted from the top.
    const int fromTop = height - 1 - static_cast<int>(firstRow + i);
    std::uint8_t* row = out + i * rowBytes;
    // The clear also zeroes the row's padding bytes.
    std::memset(row, 0, rowBytes);
    PackRow(&bitmap->pixels[static_cast<std::size_t>(fromTop) * width], width, bitCount, palette,
            row);
  }
  return static_cast<int>(rows);
}

GdiHandle CreateDeviceBitmap(DeviceContext dc, const BitmapInfoHeader* info, const void* bits,
                             unsigned usage) {
  if (dc == nullptr || info == nullptr || bits == nullptr || usage != kDibRgbColors ||
      !Convertible(*info))
    return nullptr;
  const int width = info->width;
  const bool topDown = info->height < 0;
  const int height = topDown ? -info->height : info->height;
  GdiHandle bitmap = CreateBitmapObject(width, height);
  if (bitmap == nullptr) return nullptr;
  const int bitCount = info->bitCount;
  // There is no table at 24 bits; a nonzero clrUsed shortens the table but never past 2^bits.
  const unsigned all = bitCount == 24 ? 0 : 1u << bitCount;
  const unsigned entries = info->clrUsed != 0 ? std::min(info->clrUsed, all) : all;
  const auto* table = reinterpret_cast<const RgbQuad*>(info + 1);
  const auto* rows = static_cast<const std::uint8_t*>(bits);
  const std::uint64_t rowBytes = DibRowBytes(bitCount, width);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row =
        rows + static_cast<std::size_t>(topDown ? y : height - 1 - y) * rowBytes;
    for (int x = 0; x < width; ++x)
      bitmap->pixels[static_cast<std::size_t>(y) * width + x] =
          UnpackPixel(row, x, bitCount, table, entries);
  }
  return bitmap;
}
