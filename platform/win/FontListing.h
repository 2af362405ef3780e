// The installed scalable font files as fontconfig lists them. Parsing fontconfig's configuration
// costs more than the rest of a start, so the listing is kept between processes with what it
// depended on, and fontconfig is asked again only when one of those changed.
#pragma once

#include <vector>

#include "platform/win/FontDescriptionCache.h"

// Every scalable font file and face index, sorted so that the enumeration is the same on every run.
std::vector<FontKey> ListFontFiles();
