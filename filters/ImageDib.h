// A page image as a packed device-independent bitmap: the 40-byte information header, the colour
// table and the pixel rows, each row padded to a multiple of 4 bytes. The RTF picture writes it as hex;
// a bitmap file is it behind a file header.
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

// Bits per pixel by colour kind: grey and indexed kinds take the bits per component, RGB three times
// them, CMYK 24 (its samples become blue, green, red). Grey entries of the colour table are levels
// 255 * i / (n - 1); an indexed image's palette is taken as stored, a CMYK palette converted. Each
// source row (the image's data size over its height) is copied into its padded row, cut to the row if
// longer, and never read beyond the stored data.
// Nothing for bits per component other than 1, 4, 8 or 24, an empty image, an unknown colour kind,
// grey or RGB with 24 bits per component, or pixel rows beyond 2^31 - 1 bytes.
std::optional<ImageDib> PackImageAsDib(const CPageImage& image);
