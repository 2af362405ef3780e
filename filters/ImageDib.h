// A page image as a packed device-independent bitmap: the 40-byte information header, the colour
// table and the pixel rows, each row padded to a multiple of 4 bytes. The bitmap file writer puts a
// file header before it; the RTF picture writes it as hex.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/PageImage.h"

struct ImageDib {
  int bitsPerPixel = 0;
  std::uint32_t stride = 0;  // bytes per pixel row
  std::uint32_t paletteBytes = 0;
  std::uint32_t pixelBytes = 0;
  std::vector<unsigned char> bytes;  // header, colour table, pixel rows
};

constexpr std::uint32_t kDibHeaderSize = 40;

// By colour kind: grey (1, 4 or 8 bits, an evenly spaced grey table), RGB or CMYK (8 bits per
// component, 24 bits per pixel; CMYK becomes blue-green-red), indexed with its palette or with a
// CMYK palette (1, 4 or 8 bits; at most 2^bits entries of the stored palette, converted when CMYK).
// Each source row (the image's data size over its height) is copied to the start of its padded row,
// cut to it when longer; the rest of the row is zero. Colours used is the number of table entries
// written. Nothing for any other depth or kind, an empty image, pixel data shorter than the image's
// data size, or pixel rows beyond 2^31 - 1 bytes; nothing either once a stop is requested
// (StopRequest.h), seen before each row.
std::optional<ImageDib> PackImageAsDib(const CPageImage& image);
