// The text procedure of the page content enumeration: reads each text object through the host,
// decodes its strings and hands them to the glyph layout.
#pragma once

#include <cstdint>

#include "reader/TextObjectInfo.h"

struct PageReaderState;

// Content procedure: the client data is the page's PageReaderState. Answers true.
HostBool OnTextObject(ContentObjectHandle object, void* clientData);
// 1 when the record is filled, 0 when the object's font gets no cache entry. size is the object's
// GetEffectiveFontSize, which the caller has read already.
std::int16_t ReadTextObject(PageReaderState& state, ContentObjectHandle object, Fixed size,
                            TextObjectInfo& info);
// String procedures; clientData is the TextObjectInfo, or the 32-bit counter.
HostBool DecodeTextString(FontHandle font, const std::uint8_t* bytes, std::int32_t count,
                          Fixed delta, void* clientData);
HostBool SumStringLengths(FontHandle font, const std::uint8_t* bytes, std::int32_t count,
                          Fixed delta, void* clientData);
HostBool CountTextStrings(FontHandle font, const std::uint8_t* bytes, std::int32_t count,
                          Fixed delta, void* clientData);
Fixed GetEffectiveFontSize(const PageReaderState& state, ContentObjectHandle object);
std::int32_t FontSizeHash(const char* name, float size);
void FreeTextObjectInfo(TextObjectInfo& info);
