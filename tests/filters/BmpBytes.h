// Hand-made .bmp files for the reader tests: a file header and a 40-byte information header (or a
// longer one), a colour table and pixel bytes, with every field settable.
#pragma once

#include <cstdint>
#include <string>

struct BmpSpec {
  std::string magic = "BM";
  std::uint32_t headerSize = 40;
  std::int32_t width = 2;
  std::int32_t height = 2;
  std::uint16_t bits = 24;
  std::uint32_t compression = 0;
  std::uint32_t imageSize = 0;
  std::uint32_t colorsUsed = 0;
  std::uint32_t paletteEntries = 0;  // written after the header
  std::uint32_t gap = 0;             // bytes between the colour table and the pixels
  std::int64_t bitsOffset = -1;      // -1: where the pixels start
  std::string pixels = {};           // default: enough zero rows for width, height and bits
  std::size_t cut = 0;               // bytes dropped from the end
};

inline void PutLe(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline std::string MakeBmpBytes(const BmpSpec& spec) {
  std::string pixels = spec.pixels;
  if (pixels.empty() && spec.width > 0) {
    const std::int64_t rows = spec.height < 0 ? -std::int64_t{spec.height} : spec.height;
    pixels.assign(static_cast<std::size_t>((spec.bits * spec.width + 31) / 32 * 4 * rows), '\0');
  }
  const std::uint64_t start = 14 + spec.headerSize + spec.paletteEntries * 4 + spec.gap;
  const std::uint64_t offset =
      spec.bitsOffset < 0 ? start : static_cast<std::uint64_t>(spec.bitsOffset);
  std::string out = spec.magic;
  PutLe(out, start + pixels.size(), 4);
  PutLe(out, 0, 4);
  PutLe(out, offset, 4);
  PutLe(out, spec.headerSize, 4);
  PutLe(out, static_cast<std::uint32_t>(spec.width), 4);
  PutLe(out, static_cast<std::uint32_t>(spec.height), 4);
  PutLe(out, 1, 2);
  PutLe(out, spec.bits, 2);
  PutLe(out, spec.compression, 4);
  PutLe(out, spec.imageSize, 4);
  PutLe(out, 0, 8);
  PutLe(out, spec.colorsUsed, 4);
  PutLe(out, 0, 4);
  out.append(spec.headerSize > 40 ? spec.headerSize - 40 : 0, '\x7F');
  for (std::uint32_t i = 0; i < spec.paletteEntries; ++i)
    PutLe(out, 0x00010203u * (i + 1) & 0xFFFFFF, 4);
  out.append(spec.gap, '\x55');
  out += pixels;
  out.resize(out.size() - std::min(spec.cut, out.size()));
  return out;
}
