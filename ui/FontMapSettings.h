// The font mapping settings that the RTF Export page edits and the font mapping dialog works on, as
// plain values: the mapping scheme, TrueType only and the custom mappings in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "filters/FontListEntry.h"

struct CustomFontMapping {
  std::string name;         // the PDF font name as the dialog lists it
  std::string mappedName;   // the Windows font it gets
  std::uint32_t flags = 0;  // kFontFixedPitch ... kFontCustom
};

struct FontMapSettings {
  std::int32_t fontMapType = 0;  // 0 no mapping, 1 best approximation, 2 Windows base fonts
  std::int32_t trueTypeOnly = 0;
  std::vector<CustomFontMapping> customMap;
};

// From and to the font lists the preferences keep. A list's names hold at most 255 bytes; longer
// names are cut there.
std::vector<CustomFontMapping> CustomMappingsOf(const FontListEntry* first);
FontListEntry* NewFontList(
    const std::vector<CustomFontMapping>& mappings);  // freed with FreeFontList
