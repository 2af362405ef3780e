/*
 * Packs a page image into a DIB in memory. PackImageAsDib checks the image and works out the
 * padded row size. It writes the 40-byte header, takes the colour table from ColorTable, and fills
 * the rows through CopyRows, which converts CMYK pixels and checks for a stop. BitsPerPixel picks
 * the depth, and a 0 from it refuses the image.
 */
#include "filters/ImageDib.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "filters/CmykToBgr.h"
#include "filters/GreyLevel.h"
#include "platform/win/StopRequest.h"

namespace {

constexpr int kColorIndexedCmyk = 4;  // one sample per pixel, a palette of CMYK entries

int BitsPerPixel(const CPageImage& image) {
  const int bits = image.BitsPerComponent;
  const bool indexedDepth = bits == 1 || bits == 4 || bits == 8;
  switch (image.ColorKind) {
    case COLOR_GRAY:
    case COLOR_PALETTE:
    case kColorIndexedCmyk: return indexedDepth ? bits : 0;
    case COLOR_RGB:
    // Direct colour is written as 24-bit blue-green-red, which is why only 8 bits per component is
    // accepted.
    case COLOR_CMYK: return bits == 8 ? 24 : 0;
    default: return 0;
  }
}

void PutLittleEndian(unsigned char* at, std::uint32_t value, int size) {
  // Writes least significant byte first: 40 as 4 bytes becomes 28 00 00 00.
  for (int i = 0; i < size; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Entries of 4 bytes: blue, green, red, 0.
std::vector<unsigned char> ColorTable(const CPageImage& image, int bitsPerPixel) {
  std::vector<unsigned char> table;
  if (image.ColorKind == COLOR_GRAY) {
    // A 4-bit grey image gets 16 entries: levels 0, 17, 34 and so on up to 255.
    const int count = 1 << bitsPerPixel;
    for (int i = 0; i < count; ++i) {
      const unsigned char level = GreyLevel(i, count);
      table.insert(table.end(), {level, level, level, 0});
    }
  } else if (image.ColorKind == COLOR_PALETTE || image.ColorKind == kColorIndexedCmyk) {
    int stored = 0;
    const std::uint32_t* palette = image.GetPalette(&stored);
    // Takes the least of the stored entries, the declared count and what the depth can index,
    // clamped at 0. For example, 300 stored, 256 declared and 4 bits give 16.
    const int count = std::max(std::min({stored, image.PaletteCount, 1 << bitsPerPixel}), 0);
    table.resize(static_cast<std::size_t>(count) * 4);
    if (count > 0) std::memcpy(table.data(), palette, table.size());
    for (std::size_t at = 0; image.ColorKind == kColorIndexedCmyk && at < table.size(); at += 4) {
      // The CMYK bytes are copied out first because the BGR result is written over the same four
      // bytes.
      const unsigned char cmyk[4] = {table[at], table[at + 1], table[at + 2], table[at + 3]};
      ConvertCmykToBgr(cmyk, &table[at]);
    }
  }
  return table;
}

// False when a stop came before every row was copied.
bool CopyRows(const CPageImage& image, const unsigned char* data, std::uint32_t sourceRow,
              ImageDib& dib, unsigned char* pixels) {
  for (int y = 0; y < image.Height; ++y) {
    if (StopRequested()) return false;
    const unsigned char* from = data + static_cast<std::size_t>(y) * sourceRow;
    unsigned char* to = pixels + static_cast<std::size_t>(y) * dib.stride;
    if (image.ColorKind != COLOR_CMYK) {
      // Non-CMYK rows are copied as stored. A longer source row is cut to the stride, and a
      // shorter one leaves the zeroed tail of the padded row.
      std::memcpy(to, from, std::min(sourceRow, dib.stride));
      continue;
    }
    for (int x = 0; x < image.Width; ++x) {
      unsigned char bgr[4];
      ConvertCmykToBgr(from + 4 * x, bgr);
      // Only the first three converted bytes (blue, green, red) are used; each 4-byte CMYK source
      // pixel becomes 3 bytes.
      std::copy(bgr, bgr + 3, to + 3 * x);
    }
  }
  return true;
}

}  // namespace

std::optional<ImageDib> PackImageAsDib(const CPageImage& image) {
  ImageDib dib;
  dib.bitsPerPixel = BitsPerPixel(image);
  const std::uint32_t dataSize = image.GetDataSize();
  int stored = 0;
  const unsigned char* data = image.GetData(&stored);
  if (dib.bitsPerPixel == 0 || image.Width <= 0 || image.Height <= 0 || dataSize == 0 ||
      data == nullptr || static_cast<std::uint32_t>(stored) < dataSize) {
    return std::nullopt;
  }
  const std::uint64_t stride =
      (static_cast<std::uint64_t>(dib.bitsPerPixel) * image.Width + 31) / 32 * 4;
  // The size is computed in 64 bits so the product cannot wrap before it is compared with the
  // limit.
  if (stride * image.Height > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  dib.stride = static_cast<std::uint32_t>(stride);
  dib.pixelBytes = static_cast<std::uint32_t>(stride * image.Height);
  const std::vector<unsigned char> table = ColorTable(image, dib.bitsPerPixel);
  dib.paletteBytes = static_cast<std::uint32_t>(table.size());
  // Zero-filled, so the header fields not written below, the row padding and any uncopied bytes
  // are all 0.
  dib.bytes.assign(kDibHeaderSize + dib.paletteBytes + dib.pixelBytes, 0);
  unsigned char* header = dib.bytes.data();
  PutLittleEndian(header, kDibHeaderSize, 4);
  PutLittleEndian(header + 4, static_cast<std::uint32_t>(image.Width), 4);
  PutLittleEndian(header + 8, static_cast<std::uint32_t>(image.Height), 4);
  PutLittleEndian(header + 12, 1, 2);
  PutLittleEndian(header + 14, static_cast<std::uint32_t>(dib.bitsPerPixel), 2);
  PutLittleEndian(header + 20, dib.pixelBytes, 4);
  // The colours-used field is the number of 4-byte entries actually written, which is 0 for direct
  // colour.
  PutLittleEndian(header + 32, dib.paletteBytes / 4, 4);
  std::copy(table.begin(), table.end(), header + kDibHeaderSize);
  // The source row length is the data size over the height: 3000 bytes over 10 rows gives 300
  // bytes per row.
  if (!CopyRows(image, data, dataSize / static_cast<std::uint32_t>(image.Height), dib,
                header + kDibHeaderSize + dib.paletteBytes))
    return std::nullopt;
  return dib;
}
