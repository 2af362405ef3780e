// One entry of a font list of the RTF font mapping (the installed fonts, the custom font map and
// the fonts of a document): a 520-byte record whose names always end within their fields.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/hostapi/PDModel.h"  // kFontFixedPitch and kFontSerif: the descriptor's own bits

struct FontListEntry {
  char name[256];
  char mappedName[256];
  std::uint32_t flags;
  FontListEntry* link;
};

constexpr std::uint32_t kFontSymbol = 4;
constexpr std::uint32_t kFontTrueType = 8;
constexpr std::uint32_t kFontStandard = 16;
constexpr std::uint32_t kFontCustom = 32;

// The text of a name field.
inline std::string_view FieldText(const char (&field)[256]) {
  return {field, strnlen(field, sizeof field)};
}
