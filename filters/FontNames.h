// Font-name normalisation and mapping from PDF font names to Windows font names, shared by the RTF
// writer and the font mapping dialogs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "filters/FontListEntry.h"
#include "model/FontStyle.h"

// A family-style name: cut at the first ',' and then at the first '-', '_' turned into a blank and
// a blank inserted between a lower-case and a following upper-case letter (by the runtime locale's
// classes). "ZapfDingbats" stays as it is. 'TimesNewRoman' gives 'Times New Roman', 'Arial,Bold'
// gives 'Arial', 'Helvetica-Oblique' gives 'Helvetica'.
std::string CleanFontName(std::string_view name);

// The name the font mapping dialog lists and stores a custom mapping under: a subset prefix
// ("ABCDEF+") dropped and the name cut at the first ','. "ZapfDingbats" stays as it is.
std::string StripFontNameSuffix(std::string_view name);

// The family name the font mapping dialog maps a listed font under: a subset prefix dropped, then
// cleaned as CleanFontName does. 'ABCDEF+Arial-BoldMT' gives 'Arial'. At most 255 bytes, as a font
// list entry's name holds.
std::string MakeFontFamilyName(std::string_view name);

// The dialog reads a document font's name into as many bytes as the font cache does, so a custom
// mapping for a long name is stored under its first 63 bytes.
constexpr std::size_t kListedFontNameSize = 64;

// The low bytes of the style's PDF font name, at most 255.
std::string PdfFontNameBytes(const CFontStyle& style);

// The name of the style's font in an RTF font table: the cleaned PDF font name, or for a Type0 font
// whose name holds a byte above 0x7F (IsHexFontName) every byte as a "\'hh" escape, ready for the
// table as it is.
std::string RTFCleanFontName(const CFontStyle& style);
bool IsHexFontName(const CFontStyle& style);

// The Windows font for the entry's name and flags: the first installed font of that name, else the
// first whose name holds the entry's or is held by it, else by the entry's flags "Courier New"
// (fixed pitch and serif), "Times New Roman" (serif) or "Arial" (neither), else the entry's own
// name. Installed fonts without the TrueType flag are passed over when trueTypeOnly is set, those
// without the standard flag when baseFontsOnly is set. The result fits a FontListEntry name (255
// bytes).
std::string MapFontName(const FontListEntry& entry, const FontListEntry* installed,
                        bool trueTypeOnly, bool baseFontsOnly);
