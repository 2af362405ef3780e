// The least TrueType program the engine loads as a font, for PDFs of many embedded fonts written
// out in a test.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>

// Writes the most significant byte first and keeps only the low bytes. BigEndianBytes(0x10000, 4)
// gives 00 01 00 00; with 2 bytes it gives 00 00.
inline std::string BigEndianBytes(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// One empty glyph, 500 units wide.
inline std::string TinyTrueType() {
  auto u16 = [](std::uint64_t value) { return BigEndianBytes(value, 2); };
  auto u32 = [](std::uint64_t value) { return BigEndianBytes(value, 4); };
  auto zeros = [](std::size_t count) { return std::string(count, '\0'); };
  // The tables are listed in tag order. glyf is empty and loca holds only zeros, and hmtx gives
  // the width.
  const std::pair<std::string, std::string> tables[] = {
      {"glyf", ""},
      {"head", u32(0x10000) + u32(0x10000) + u32(0) + u32(0x5F0F3CF5) + u16(0) + u16(1000) +
                   zeros(20) + u16(500) + u16(700) + u16(0) + u16(8) + u16(2) + zeros(4)},
      {"hhea", u32(0x10000) + u16(700) + zeros(4) + u16(500) + zeros(4) + u16(500) + u16(1) +
                   zeros(14) + u16(1)},
      {"hmtx", u16(500) + u16(0)},
      {"loca", zeros(4)},
      {"maxp", u32(0x5000) + u16(1)},
  };
  std::string directory = u32(0x10000) + u16(std::size(tables)) + u16(64) + u16(2) + u16(32);
  std::string data;
  // A 12-byte header plus a 16-byte record per table: 12 + 16 * 6 = 108, where the first table's
  // data starts.
  const std::size_t offset = 12 + 16 * std::size(tables);
  for (const auto& [tag, table] : tables) {
    // Each record holds the tag, a zero checksum, the offset from the file's start and the
    // unpadded length.
    directory += tag + u32(0) + u32(offset + data.size()) + u32(table.size());
    // The unsigned negation pads each table to a multiple of 4. maxp is 6 bytes and -6 % 4 is 2,
    // so it takes 8; head's 54 become 56, and glyf adds nothing.
    data += table + zeros(-table.size() % 4);
  }
  return directory + data;
}
