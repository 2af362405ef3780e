/*
 * Maps a glyph name to a Unicode value. A one-character name gives its own byte, other names are
 * looked up in a hashed bucket table, and names of the form uniXXXX or uXXXX fall back to their
 * four hex digits.
 */
#include "reader/GlyphNames.h"

#include <cstring>

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The public glyph list's names for any character of the Basic Multilingual Plane.
int UnicodeFromCodeName(const char* name) {
  const char* digits =
      std::strncmp(name, "uni", 3) == 0 ? name + 3 : (name[0] == 'u' ? name + 1 : nullptr);
  if (digits == nullptr || std::strlen(digits) != 4) return -1;
  int value = 0;
  for (int i = 0; i < 4; ++i) {
    int digit = HexDigit(digits[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  // Surrogate code points are refused: "uD800" gives -1, while "uni0041" and "u0041" both give
  // 0x41.
  return value >= 0xD800 && value <= 0xDFFF ? -1 : value;
}

}  // namespace

// Each byte shifts in 4 bits; any bits that reach the top nibble are xored back in at bits 4 to 7
// and then cleared, so h stays below 2^28 before the modulo.
unsigned GlyphNameHash(const char* name, unsigned buckets) {
  std::uint32_t h = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p != 0; ++p) {
    h = (h << 4) + *p;
    std::uint32_t g = h & 0xF0000000u;
    if (g != 0) h ^= g >> 24;
    h &= ~g;
  }
  return h % buckets;
}

int GlyphNameToUnicode(const char* name) {
  // A one-character name such as "A" gives its own byte, 65, without a table lookup.
  if (name[0] != 0 && name[1] == 0) return static_cast<unsigned char>(name[0]);
  const GlyphSlot* bucket = GlyphUnicodeTable[GlyphNameHash(name, kGlyphBuckets)];
  // A bucket holds at most kGlyphSlots entries, and an empty name ends it early.
  for (int i = 0; i < kGlyphSlots && bucket[i].name[0] != 0; ++i) {
    if (std::strcmp(bucket[i].name, name) == 0) return bucket[i].unicode;
  }
  return UnicodeFromCodeName(name);
}
