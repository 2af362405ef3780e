#include "filters/ImageDib.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr int kIndexedCmykPalette = 4;

int BitsPerPixel(int kind, int bitsPerComponent) {
  switch (kind) {
    case COLOR_GRAY: return bitsPerComponent == 24 ? 0 : bitsPerComponent;  // no 2^24-entry grey table
    case COLOR_RGB: return bitsPerComponent == 24 ? 0 : 3 * bitsPerComponent;
    case COLOR_CMYK: return 24;
    case COLOR_PALETTE:
    case kIndexedCmykPalette: return bitsPerComponent;
    default: return 0;
  }
}

void PutLittleEndian(unsigned char* at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::vector<std::uint32_t> ColorTable(const CPageImage& image, int bitsPerPixel) {
  std::vector<std::uint32_t> table;
  if (image.ColorKind == COLOR_GRAY) {
    const std::uint32_t n = 1u << bitsPerPixel;
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::uint32_t level = 255 * i / (n - 1);
      table.push_back(level | level << 8 | level << 16);
    }
  } else if (image.ColorKind == COLOR_PALETTE || image.ColorKind == kIndexedCmykPalette) {
    int stored = 0;
    const std::uint32_t* palette = image.GetPalette(&stored);
    table.assign(palette, palette + std::clamp(image.PaletteCount, 0, stored));
  }
  return table;
}

void CopyRows(const CPageImage& image, ImageDib& dib, unsigned char* pixels) {
  int stored = 0;
  const unsigned char* data = image.GetData(&stored);
  const std::uint32_t sourceRow = image.GetDataSize() / static_cast<std::uint32_t>(image.Height);
  for (int row = 0; row < image.Height; ++row) {
    const std::uint64_t start = static_cast<std::uint64_t>(sourceRow) * row;
    if (start >= static_cast<std::uint64_t>(stored)) break;
    const auto available = static_cast<std::uint32_t>(std::min<std::uint64_t>(sourceRow, stored - start));
    unsigned char* target = pixels + static_cast<std::size_t>(dib.stride) * row;
    std::memcpy(target, data + start, std::min(available, dib.stride));
  }
}

}  // namespace

std::optional<ImageDib> PackImageAsDib(const CPageImage& image) {
  const int bits = image.BitsPerComponent;
  if ((bits != 1 && bits != 4 && bits != 8 && bits != 24) || image.Width <= 0 || image.Height <= 0)
    return std::nullopt;
  ImageDib dib;
  dib.bitsPerPixel = BitsPerPixel(image.ColorKind, bits);
  // CMYK samples need their colour conversion, which is not here yet.
  if (dib.bitsPerPixel == 0 || image.ColorKind == COLOR_CMYK || image.ColorKind == kIndexedCmykPalette)
    return std::nullopt;
  const std::uint64_t stride = (static_cast<std::uint64_t>(dib.bitsPerPixel) * image.Width + 31) / 32 * 4;
  if (stride * image.Height > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  dib.stride = static_cast<std::uint32_t>(stride);
  dib.pixelBytes = static_cast<std::uint32_t>(stride * image.Height);
  const std::vector<std::uint32_t> table = ColorTable(image, dib.bitsPerPixel);
  dib.paletteBytes = static_cast<std::uint32_t>(table.size() * 4);
  dib.bytes.assign(kDibHeaderSize + dib.paletteBytes + dib.pixelBytes, 0);
  unsigned char* header = dib.bytes.data();
  PutLittleEndian(header, kDibHeaderSize, 4);
  PutLittleEndian(header + 4, static_cast<std::uint32_t>(image.Width), 4);
  PutLittleEndian(header + 8, static_cast<std::uint32_t>(image.Height), 4);
  PutLittleEndian(header + 12, 1, 2);
  PutLittleEndian(header + 14, static_cast<std::uint32_t>(dib.bitsPerPixel), 2);
  PutLittleEndian(header + 20, dib.pixelBytes, 4);
  const bool indexed = image.ColorKind == COLOR_PALETTE || image.ColorKind == kIndexedCmykPalette;
  PutLittleEndian(
      header + 32,
      indexed ? static_cast<std::uint32_t>(table.size()) : static_cast<std::uint32_t>(image.PaletteCount), 4);
  for (size_t i = 0; i < table.size(); ++i) PutLittleEndian(header + kDibHeaderSize + 4 * i, table[i], 4);
  CopyRows(image, dib, header + kDibHeaderSize + dib.paletteBytes);
  return dib;
}
