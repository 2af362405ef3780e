// Decoding one string of a text object into UTF-16 with one glyph metrics record per unit:
// composite fonts through the host's translation and the CMap tables, simple fonts through their
// glyph names, their ToUnicode maps and their encodings.
#pragma once

#include <cstdint>
#include <vector>

#include "reader/ReaderRecords.h"

// A composite (Type0) string: the host's translation, or the bytes themselves as big-endian units
// when no code has one; a code whose translation has several units shares its CID's advance among
// them.
void DecodeCompositeString(const FontCacheEntry& entry, FontHandle font, const std::uint8_t* bytes,
                           std::int32_t count, std::vector<std::uint16_t>& text,
                           std::vector<CIDMetrics>& metrics);

// A simple-font string. Each code takes its glyph name's character or its ToUnicode entry, ranked
// as the font's road ranks them (the name first when the font has Differences); a code that neither
// gives a character decodes through the font's encoding, as if it had no ToUnicode. Every unit of a
// ToUnicode entry is taken, sharing the code's advance.
void DecodeSimpleFontString(const FontCacheEntry& entry, FontHandle font, const std::uint8_t* bytes,
                            std::int32_t count, std::vector<std::uint16_t>& text,
                            std::vector<CIDMetrics>& metrics);
