/*
 * Converts a picture given as rows of colour letters into the bytes of a 24-bit device-independent
 * bitmap: a 40-byte header followed by padded pixel rows, with the last text row first.
 */
#include "resources/PackedPicture.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

std::uint32_t Colour(char c) {  // 0xRRGGBB
  switch (c) {
    case '#': return 0x000000;
    case 'w': return 0xFFFFFF;
    case 'g': return 0x808080;
    case 'b': return 0x000080;
    case 'r': return 0xC00000;
    case 'y': return 0xFFD700;
    case 'G': return 0x008000;
    case 'B': return 0x3060C0;
    default: return 0xC0C0C0;
  }
}

void Put(ResourceBytes& out, std::uint32_t value, int width) {
  // Little-endian: the low byte goes first, so a colour 0xRRGGBB is stored as blue, green, red.
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

ResourceBytes PackedPicture(std::initializer_list<const char*> rows) {
  const int width = static_cast<int>(std::strlen(*rows.begin()));
  const int height = static_cast<int>(rows.size());
  // Each row is padded to a multiple of 4 bytes: 16 pixels give 48 bytes with no padding, while 5
  // pixels give 15 bytes, rounded up to 16.
  const int stride = (width * 3 + 3) & ~3;
  ResourceBytes dib;
  Put(dib, 40, 4);
  Put(dib, width, 4);
  Put(dib, height, 4);  // positive height: rows from the bottom up
  Put(dib, 1, 2);
  Put(dib, 24, 2);
  Put(dib, 0, 4);
  Put(dib, stride * height, 4);
  for (int i = 0; i < 4; ++i) Put(dib, 0, 4);
  // Walks the rows backwards, because the positive height needs the bottom row stored first.
  for (auto row = rows.end(); row != rows.begin();) {
    --row;
    const std::size_t start = dib.size();
    const std::string_view line(*row);
    for (int x = 0; x < width; ++x)
      Put(dib, Colour(x < static_cast<int>(line.size()) ? line[x] : '.'), 3);
    dib.resize(start + stride, 0);
  }
  return dib;
}
