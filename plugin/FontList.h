// Font lists of the RTF font mapping: singly linked 520-byte entries, built one name at a time, and
// the custom font map file "fontmap.dat" (a little-endian count, then the records field by field).
#pragma once

#include <cstdint>
#include <string>

#include "filters/FontListEntry.h"

// The list being built is module-wide. Beginning forgets the previous one (its entries belong to
// whoever took it); ending hands the first entry over and forgets the list.
void BeginFontList();
FontListEntry* EndFontList();
// Appends an entry unless the list being built holds exactly this name already.
void AddFontListEntry(const char* name, bool fixedPitch, bool serif, bool symbol, bool trueType,
                      bool standard);

// The installed font families, each once, with the flags of its first report.
FontListEntry* EnumInstalledFonts();
// One report of the platform's family enumeration; the symbol flag is the symbol character set (2).
void AddInstalledFace(const char* faceName, std::uint8_t pitchAndFamily, std::uint8_t charSet,
                      std::uint8_t metricPitchAndFamily);

FontListEntry* FreeFontList(FontListEntry* first);  // answers null
FontListEntry* CopyFontList(const FontListEntry* first);
bool SameFontLists(const FontListEntry* a, const FontListEntry* b);

// Null for a missing file, a count not above 0, or no whole record. Names end within their fields;
// reading stops at the last whole record. readFailed (optional) tells an unreadable file from a
// missing or empty one.
FontListEntry* ReadFontMapFile(const std::string& path, bool* readFailed = nullptr);
// Replaces the file whole (temporary file and rename); false when it could not be written.
bool WriteFontMapFile(const std::string& path, const FontListEntry* first);
