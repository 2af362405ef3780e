// Font lists of the RTF font mapping as singly linked 520-byte entries: the list being built one
// name at a time, copies, comparison and freeing.
#pragma once

#include <string_view>

#include "filters/FontListEntry.h"

// The list being built is module-wide. Beginning forgets the previous one (its entries belong to
// whoever took it); ending hands the first entry over and forgets the list.
void BeginFontList();
FontListEntry* EndFontList();
// Appends an entry unless the list being built holds exactly this name already.
void AddFontListEntry(const char* name, bool fixedPitch, bool serif, bool symbol, bool trueType,
                      bool standard);

// One of the six standard Windows fonts, by exact name.
bool IsStandardFontName(std::string_view name);

FontListEntry* FreeFontList(FontListEntry* first);  // answers null
FontListEntry* CopyFontList(const FontListEntry* first);
bool SameFontLists(const FontListEntry* a, const FontListEntry* b);
