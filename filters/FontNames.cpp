/*
 * Normalises PDF font names for the RTF writer and the font mapping dialogs, and maps a font list
 * entry onto an installed font. CleanFontName and StripFontNameSuffix are the two cutting steps;
 * MakeFontFamilyName chains them and cuts the result to a name field. PdfFontNameBytes supplies
 * the bytes that both IsHexFontName and RTFCleanFontName work on. MapFontName walks the installed
 * list through each entry's link, skips fonts that IsPassedOver rejects, and falls back by the
 * entry's flags.
 */
#include "filters/FontNames.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/win/RuntimeLocale.h"

namespace {

constexpr std::string_view kZapfDingbats = "ZapfDingbats";
// A name field holds 256 bytes, so the names built here stop at kNameField - 1 = 255 bytes.
constexpr size_t kNameField = sizeof(FontListEntry::name);

// When stop is absent, find gives npos and substr keeps the whole name.
std::string_view CutAt(std::string_view name, char stop) { return name.substr(0, name.find(stop)); }

// Skipped by the scheme: not TrueType when only TrueType fonts count, not standard when only base
// fonts count.
bool IsPassedOver(const FontListEntry& font, bool trueTypeOnly, bool baseFontsOnly) {
  return (trueTypeOnly && (font.flags & kFontTrueType) == 0) ||
         (baseFontsOnly && (font.flags & kFontStandard) == 0);
}

const char* FallbackName(std::uint32_t flags) {
  const bool fixedPitch = (flags & kFontFixedPitch) != 0;
  const bool serif = (flags & kFontSerif) != 0;
  if (serif) return fixedPitch ? "Courier New" : "Times New Roman";
  // Fixed pitch without serif has no fallback; the empty result makes MapFontName return the
  // entry's own name.
  return fixedPitch ? "" : "Arial";
}

}  // namespace

std::string CleanFontName(std::string_view name) {
  if (name == kZapfDingbats) return std::string(name);
  // The ',' cut comes first, so 'Arial-Bold,Italic' loses ',Italic' and then '-Bold', leaving
  // 'Arial'.
  name = CutAt(CutAt(name, ','), '-');
  std::string cleaned;
  // At most one blank is added after each byte, so twice the size is enough room.
  cleaned.reserve(name.size() * 2);
  for (size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    // A blank is inserted only after a lower-case byte that is followed by an upper-case one, so
    // 'TimesNewRoman' splits between 's' and 'N' and between 'w' and 'R'.
    cleaned += byte == '_' ? ' ' : name[i];
    if (i + 1 < name.size() && LocaleIsLower(byte) &&
        LocaleIsUpper(static_cast<unsigned char>(name[i + 1])))
      cleaned += ' ';
  }
  return cleaned;
}

std::string StripFontNameSuffix(std::string_view name) {
  if (name == kZapfDingbats) return std::string(name);
  // A '+' at index 6 marks a six-character subset tag. 'ABCDEF+Arial,Bold' drops 'ABCDEF+' here,
  // and the ',' cut then leaves 'Arial'.
  if (name.size() >= 7 && name[6] == '+') name.remove_prefix(7);
  return std::string(CutAt(name, ','));
}

std::string MakeFontFamilyName(std::string_view name) {
  std::string family = CleanFontName(StripFontNameSuffix(name));
  // Keeps at most 255 bytes, so the family fits a FontListEntry name with room for its terminator.
  family.resize(std::min(family.size(), kNameField - 1));
  return family;
}

std::string PdfFontNameBytes(const CFontStyle& style) {
  std::string bytes;
  // Only the low byte of each character is kept, and copying stops once 255 bytes are taken.
  for (int i = 0; i < style.PdfName.GetLength() && bytes.size() < kNameField - 1; ++i)
    bytes += static_cast<char>(style.PdfName[i] & 0xFF);
  return bytes;
}

bool IsHexFontName(const CFontStyle& style) {
  const std::string name = PdfFontNameBytes(style);
  // Both conditions are needed: a non-Type0 font is cleaned even when its name has bytes above
  // 0x7F.
  return style.Kind == FONT_TYPE0 &&
         std::any_of(name.begin(), name.end(), [](char c) { return (c & 0x80) != 0; });
}

std::string RTFCleanFontName(const CFontStyle& style) {
  const std::string name = PdfFontNameBytes(style);
  if (!IsHexFontName(style)) return CleanFontName(name);
  std::string escaped;
  for (char byte : name) {
    char hex[5];
    // The five bytes hold the four characters of \'hh plus the terminator; byte 0xC3 becomes \'c3.
    std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned char>(byte));
    escaped += hex;
  }
  return escaped;
}

std::string MapFontName(const FontListEntry& entry, const FontListEntry* installed,
                        bool trueTypeOnly, bool baseFontsOnly) {
  const std::string_view name = FieldText(entry.name);
  // The exact-match pass runs over the whole list first, so an exact match beats a partial match
  // that appears earlier in the list.
  for (const FontListEntry* font = installed; font != nullptr; font = font->link) {
    if (!IsPassedOver(*font, trueTypeOnly, baseFontsOnly) && FieldText(font->name) == name)
      return std::string(FieldText(font->name));
  }
  for (const FontListEntry* font = installed; font != nullptr; font = font->link) {
    const std::string_view other = FieldText(font->name);
    // Containment counts both ways, and the first match in list order wins: entry 'Arial' takes
    // installed 'Arial Narrow', and entry 'Arial Narrow Bold' takes installed 'Arial'.
    if (!IsPassedOver(*font, trueTypeOnly, baseFontsOnly) &&
        (name.find(other) != std::string_view::npos || other.find(name) != std::string_view::npos))
      return std::string(other);
  }
  const std::string fallback = FallbackName(entry.flags);
  // The fallback comes from the entry's own flags, not from any installed font's flags.
  return fallback.empty() ? std::string(name) : fallback;
}
