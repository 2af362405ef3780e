#include "filters/BitmapWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "filters/CmykToBgr.h"
#include "filters/GreyLevel.h"

namespace {

constexpr int kColorIndexedCmyk = 4;  // one sample per pixel, a palette of CMYK entries
constexpr std::uint32_t kHeadersSize = 14 + 40;
constexpr std::uint64_t kMaxPixelBytes = 0x7FFFFFFF;

// Bits per pixel of the file by colour kind; 0 when the image cannot be written.
int FileBitsPerPixel(const CPageImage& image) {
  const int bits = image.BitsPerComponent;
  const bool indexedDepth = bits == 1 || bits == 4 || bits == 8;
  switch (image.ColorKind) {
    case COLOR_GRAY:
    case COLOR_PALETTE:
    case kColorIndexedCmyk: return indexedDepth ? bits : 0;
    case COLOR_RGB:
    case COLOR_CMYK: return bits == 8 ? 24 : 0;
    default: return 0;
  }
}

std::vector<std::uint8_t> ColorTable(const CPageImage& image, int bits) {
  std::vector<std::uint8_t> table;
  if (image.ColorKind == COLOR_GRAY) {
    const int count = 1 << bits;
    for (int i = 0; i < count; ++i) {
      const std::uint8_t level = GreyLevel(i, count);
      table.insert(table.end(), {level, level, level, 0});
    }
    return table;
  }
  if (image.ColorKind != COLOR_PALETTE && image.ColorKind != kColorIndexedCmyk) return table;
  int stored = 0;
  const std::uint32_t* palette = image.GetPalette(&stored);
  const int count = std::min({stored, image.PaletteCount, 1 << bits});
  table.resize(static_cast<std::size_t>(std::max(count, 0)) * 4);
  if (count > 0) std::memcpy(table.data(), palette, table.size());
  if (image.ColorKind == kColorIndexedCmyk) {
    for (std::size_t at = 0; at < table.size(); at += 4) {
      std::uint8_t bgr[4];
      ConvertCmykToBgr(&table[at], bgr);
      std::copy(bgr, bgr + 4, &table[at]);
    }
  }
  return table;
}

// Each source row copied (CMYK: converted) to the start of a zero-padded target row.
std::vector<std::uint8_t> RepadRows(const CPageImage& image, const std::uint8_t* data, std::uint32_t sourceRow,
                                    std::uint32_t targetRow) {
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(targetRow) * image.Height, 0);
  for (int y = 0; y < image.Height; ++y) {
    const std::uint8_t* from = data + static_cast<std::size_t>(y) * sourceRow;
    std::uint8_t* to = rows.data() + static_cast<std::size_t>(y) * targetRow;
    if (image.ColorKind != COLOR_CMYK) {
      std::memcpy(to, from, std::min(sourceRow, targetRow));
      continue;
    }
    for (int x = 0; x < image.Width; ++x) {
      std::uint8_t bgr[4];
      ConvertCmykToBgr(from + 4 * x, bgr);
      std::copy(bgr, bgr + 3, to + 3 * x);
    }
  }
  return rows;
}

void PutLe(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string Headers(const CPageImage& image, int bits, std::uint32_t tableSize, std::uint32_t pixelSize) {
  std::string out = "BM";
  PutLe(out, kHeadersSize + tableSize + pixelSize, 4);
  PutLe(out, 0, 4);
  PutLe(out, kHeadersSize + tableSize, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<std::uint32_t>(image.Width), 4);
  PutLe(out, static_cast<std::uint32_t>(image.Height), 4);
  PutLe(out, 1, 2);
  PutLe(out, static_cast<std::uint32_t>(bits), 2);
  PutLe(out, 0, 4);
  PutLe(out, pixelSize, 4);
  PutLe(out, 0, 8);
  PutLe(out, tableSize / 4, 4);
  PutLe(out, 0, 4);
  return out;
}

}  // namespace

void WriteZoneAsBitmap(const CContentElement* item, COutputStream* stream) {
  if (item == nullptr || stream == nullptr || item->GetKind() != CONTENT_IMAGE) return;
  WriteImageAsBmp(static_cast<const CContentImage*>(item), stream);
}

void WriteImageAsBmp(const CContentImage* item, COutputStream* stream) {
  const CPageImage& image = item->Image;
  const int bits = FileBitsPerPixel(image);
  const std::uint32_t dataSize = image.GetDataSize();
  int stored = 0;
  const auto* data = image.GetData(&stored);
  if (bits == 0 || image.Width <= 0 || image.Height <= 0 || dataSize == 0 || data == nullptr ||
      static_cast<std::uint32_t>(stored) < dataSize) {
    return;
  }
  const std::vector<std::uint8_t> table = ColorTable(image, bits);
  const std::uint32_t sourceRow = dataSize / image.Height;
  const std::uint64_t paddedRow = (static_cast<std::uint64_t>(bits) * image.Width + 31) / 32 * 4;
  if (paddedRow * image.Height > kMaxPixelBytes) return;
  const auto targetRow = static_cast<std::uint32_t>(paddedRow);
  std::vector<std::uint8_t> repadded;
  if (sourceRow != targetRow || image.ColorKind == COLOR_CMYK) {
    repadded = RepadRows(image, data, sourceRow, targetRow);
    data = repadded.data();
  }
  const std::uint32_t pixelSize = repadded.empty() ? dataSize : targetRow * image.Height;
  stream->Write(Headers(image, bits, static_cast<std::uint32_t>(table.size()), pixelSize));
  stream->Write(table.data(), table.size());
  stream->Write(data, pixelSize);
}
