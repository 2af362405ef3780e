// The installed fonts as a font list, and the custom font map file "fontmap.dat" (a little-endian
// count, then the records field by field).
#pragma once

#include <cstdint>
#include <string>

#include "filters/FontList.h"

// The installed font families, each once, with the flags of its first report.
FontListEntry* EnumInstalledFonts();
// One report of the platform's family enumeration; the symbol flag is the symbol character set (2).
void AddInstalledFace(const char* faceName, std::uint8_t pitchAndFamily, std::uint8_t charSet,
                      std::uint8_t metricPitchAndFamily);

// Null for a missing file, a count not above 0, or no whole record. Names end within their fields;
// reading stops at the last whole record. readFailed (optional) tells an unreadable file from a
// missing or empty one.
FontListEntry* ReadFontMapFile(const std::string& path, bool* readFailed = nullptr);
// Replaces the file whole (temporary file and rename); false when it could not be written.
bool WriteFontMapFile(const std::string& path, const FontListEntry* first);
