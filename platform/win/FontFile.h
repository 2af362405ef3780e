// Opening an installed font file for the font enumeration. Internal to it.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

// Opens face index of file like FT_New_Face, reading the file with positioned reads instead of
// mapping it: the enumeration opens every installed font once, and mapping and unmapping each file
// costs far more than reading what the driver asks for.
FT_Error OpenFontFile(FT_Library library, const std::string& file, int index, FT_Face* face);
