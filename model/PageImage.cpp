/*
 * Keeps owned copies of a rendered image's pixel bytes and palette, works out the byte size its
 * format fields imply, and dumps it for debugging. SetData and SetPalette share one copy routine.
 * GetDataSize reads only the public format fields, never the stored bytes. In debug builds Dump
 * writes a binary file: six little-endian header words, then the palette, then the data.
 */
#include "model/PageImage.h"

#include <cstdio>
#include <limits>
#include <new>

// Starts with one zero byte, so GetData answers a non-null pointer and size 1 until SetData
// replaces it.
CPageImage::CPageImage() : data_(1, 0) {}

namespace {

template <class T>
int KeepCopy(std::vector<T>& kept, const T* items, int count) {
  // The old contents go before anything else, so a failed or empty call leaves the vector empty.
  // shrink_to_fit also asks for the memory back.
  kept.clear();
  kept.shrink_to_fit();
  if (items == nullptr || count <= 0) return 1;
  try {
    kept.assign(items, items + count);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

int SamplesPerPixel(int kind) {
  switch (kind) {
    case COLOR_RGB: return 3;
    case COLOR_CMYK: return 4;
    case COLOR_GRAY:
    case COLOR_PALETTE:
    case 4: return 1;
    // An unknown colour kind gives 0 samples, which makes GetDataSize answer 0.
    default: return 0;
  }
}

}  // namespace

int CPageImage::SetData(const unsigned char* bytes, int size) {
  return KeepCopy(data_, bytes, size);
}

int CPageImage::SetPalette(const std::uint32_t* entries, int count) {
  return KeepCopy(palette_, entries, count);
}

const unsigned char* CPageImage::GetData(int* size) const {
  if (size != nullptr) *size = static_cast<int>(data_.size());
  return data_.empty() ? nullptr : data_.data();
}

const std::uint32_t* CPageImage::GetPalette(int* count) const {
  if (count != nullptr) *count = static_cast<int>(palette_.size());
  return palette_.empty() ? nullptr : palette_.data();
}

std::uint32_t CPageImage::GetDataSize() const {
  int samples = SamplesPerPixel(ColorKind);
  if (RowAlignment <= 0 || Width < 0 || Height < 0 || BitsPerComponent < 0 || samples == 0)
    return 0;
  // Below 2^31 * 2^31 * 4 bits per row, so no step overflows 64 bits before the limit check.
  std::uint64_t rowBits = static_cast<std::uint64_t>(BitsPerComponent) * Width * samples;
  // Rows round up to the alignment in bits, then become bytes. Example: 10 RGB pixels at 8 bits
  // are 240 bits; with alignment 32 that rounds to 256 bits, which is 32 bytes.
  std::uint64_t rowBytes = (rowBits + RowAlignment - 1) / RowAlignment * RowAlignment / 8;
  // The check divides instead of multiplying, so it cannot overflow. A height of 0 skips it and
  // the size comes out 0.
  if (Height != 0 &&
      rowBytes > std::numeric_limits<std::int32_t>::max() / static_cast<std::uint64_t>(Height)) {
    return 0;
  }
  return static_cast<std::uint32_t>(rowBytes * Height);
}

void CPageImage::Dump(FILE* stream) const {
  std::fprintf(stream, "\t\tIMAGE:[%d,%4.2f,%4.2f,%4.2f,%4.2f,", Id, Box.left, Box.top, Box.right,
               Box.bottom);
  std::fprintf(stream, "\"%s\"];\n", Name.GetEscapedString());
#ifndef NDEBUG
  const char* fileName = Name.GetNarrowString();
  if (*fileName == '\0') return;
  FILE* file = std::fopen(fileName, "wb");
  if (file == nullptr) return;
  const std::int32_t header[6] = {Width,     Height,       BitsPerComponent,
                                  ColorKind, PaletteCount, RowAlignment};
  // Each value goes out low byte first, whatever the host's byte order.
  for (std::int32_t value : header) {
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    std::fwrite(bytes, 1, 4, file);
  }
  if (PaletteCount != 0 && !palette_.empty())
    std::fwrite(palette_.data(), 4, palette_.size(), file);
  // The data is written only when the format fields give a non-zero size.
  if (GetDataSize() != 0 && !data_.empty()) std::fwrite(data_.data(), 1, data_.size(), file);
  std::fclose(file);
#endif
}
