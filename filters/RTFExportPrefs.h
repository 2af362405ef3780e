// The RTF export settings: stored with the user's preferences, read by the RTF writer.
#pragma once

#include <cstdint>

#include "filters/FontListEntry.h"

// Bits of CharFormat.
constexpr std::int32_t kCharSize = 0x01;
constexpr std::int32_t kCharBoldItalic = 0x02;
constexpr std::int32_t kCharFont = 0x04;
constexpr std::int32_t kCharSubscript = 0x08;
constexpr std::int32_t kCharSuperscript = 0x10;
constexpr std::int32_t kCharColors = 0x20;  // text, run background, paragraph and cell shading
// Bits of ParaFormat.
constexpr std::int32_t kParaAlignment = 0x01;
constexpr std::int32_t kParaSpacing = 0x02;  // before and after
constexpr std::int32_t kParaIndents = 0x04;
constexpr std::int32_t kParaLineSpacing = 0x08;

struct RTFExportPrefs {
  std::int32_t CharFormat;
  std::int32_t ParaFormat;
  std::int32_t FontMapType;  // 0 no mapping, 1 best approximation, 2 base fonts
  std::int32_t TrueTypeOnly;
  FontListEntry* installedFonts;
  FontListEntry* customFontMap;
};
