// The font cache: one entry per font of the page being read, newest first.
#pragma once

#include <unordered_map>

#include "reader/ReaderRecords.h"

// One page's cache, owned by its reading state.
struct FontCache {
  ProducerPlatform producer = PRODUCER_UNKNOWN;  // of the document; every entry made takes it
  std::unique_ptr<FontCacheEntry> newest;
  // The entries of the list by font: a page may use thousands of fonts, each looked up per text.
  std::unordered_map<FontHandle, FontCacheEntry*> byFont;
};

// The entry of the font, or null.
FontCacheEntry* FindFontCacheEntry(const FontCache& cache, FontHandle font);

// Builds and files the entry of a font not yet cached. Null, creating nothing, when the font has an
// entry already or its subtype is none of Type0, Type1, TrueType, MMType1 and Type3.
FontCacheEntry* GetFontCacheEntry(FontCache& cache, FontHandle font);

void ReadType3Widths(FontHandle font, float widths[256]);
// The table by CID; empty (and highest 0) when W or W2 is malformed.
std::vector<CIDMetrics> ReadCIDWidths(FontHandle descendant, std::int32_t& highest,
                                      CIDMetrics& defaults);
std::int16_t ComputeSpaceWidth(const FontCacheEntry& entry);
// "read": the font dictionary's FontDescriptor has an integer Flags.
std::int16_t ReadDescriptorFlags(FontHandle font, std::int32_t& flags);
bool HasDifferences(CosValue fontDict);
void ApplyDifferences(FontCacheEntry& entry, CosValue fontDict);
