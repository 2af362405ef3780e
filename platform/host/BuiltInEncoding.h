// The built-in encoding of an embedded font program, for simple fonts whose dictionary names none.
#pragma once

#include <array>
#include <string>

#include "platform/host/HostResources.h"

// The glyph names the embedded program gives its codes, as the engine maps codes to glyphs: a Type1
// program's own encoding, a symbolic TrueType program's glyphs through its (3,0) cmap named by its
// 'post' table. "" where it names none; all "" for a font with /Encoding, without an embedded
// program, of another kind, or whose program the engine cannot read. The program is loaded within
// the engine's memory budget: raises kErrNoMemory when it needs more.
std::array<std::string, 256> BuiltInEncodingOf(const ResourceTarget& font);
