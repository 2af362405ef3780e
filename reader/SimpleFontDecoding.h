// Decoding the strings of simple fonts (Type1, TrueType, MMType1, Type3) into UTF-16.
#pragma once

#include <cstddef>
#include <cstdint>

#include "reader/ReaderRecords.h"

// One of the Euro fonts, whose codes all draw the euro sign but the space.
bool IsEuroFont(const FontCacheEntry& entry);

// Writes one unit per byte and a terminating 0 into text (room for count + 1 units) and one width
// record per byte (only w0 set). A byte that would give the unit 0 gives a space, so the text is
// never cut short.
void DecodeSimpleString(const std::uint8_t* bytes, std::size_t count, std::uint16_t* text,
                        const FontCacheEntry& entry, CIDMetrics* widths);
