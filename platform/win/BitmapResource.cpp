/*
 * Reads a packed 24-bit bitmap resource, checks its header and size, and copies its bottom-up rows
 * into top-down colour values for a new bitmap object.
 */
#include "platform/win/BitmapResource.h"

#include <cstdint>

namespace {

std::uint32_t Read(const ResourceBytes& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  // The value is little-endian. For example, the bytes 28 00 00 00 read as 40.
  for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
  return value;
}

constexpr std::size_t kHeaderSize = 40;
constexpr int kMaxSide = 1024;

}  // namespace

GdiHandle LoadBitmapResource(ModuleHandle module, unsigned id) {
  const ResourceBytes* dib = FindDataResource(module, kResBitmap, ResourceId(id));
  if (dib == nullptr || dib->size() < kHeaderSize || Read(*dib, 0, 4) != kHeaderSize)
    return nullptr;
  const auto width = static_cast<std::int32_t>(Read(*dib, 4, 4));
  const auto height = static_cast<std::int32_t>(Read(*dib, 8, 4));
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      Read(*dib, 14, 2) != 24 || Read(*dib, 16, 4) != 0) {
    return nullptr;
  }
  // Each row is padded to a multiple of four bytes. A width of 5 takes 15 bytes and is rounded up
  // to a stride of 16.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  if (dib->size() < kHeaderSize + stride * height) return nullptr;
  std::vector<ColorRef> pixels(static_cast<std::size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    // The rows are stored bottom up, so output row 0 comes from the last row stored.
    const std::size_t source = kHeaderSize + stride * (height - 1 - row);
    for (int x = 0; x < width; ++x) {
      const std::size_t at = source + 3 * x;
      pixels[static_cast<std::size_t>(row) * width + x] =
          MakeRgb((*dib)[at + 2], (*dib)[at + 1], (*dib)[at]);
    }
  }
  return CreateBitmapFromPixels(width, height, pixels);
}
