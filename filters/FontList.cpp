/*
 * Builds and manages singly linked font lists for the RTF mapping. A build calls BeginFontList,
 * then any number of AddFontListEntry, then EndFontList. All three share the module-wide first and
 * last pointers, so only one list is built at a time. Ending hands the entries to the caller, who
 * releases them with FreeFontList. Copies are deep, entry by entry.
 */
#include "filters/FontList.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t kNameSize = sizeof(FontListEntry::name);

FontListEntry* gBuildFirst = nullptr;
FontListEntry* gBuildLast = nullptr;

constexpr std::string_view kStandardFonts[] = {"Arial",  "Times New Roman", "Courier New",
                                               "Symbol", "MS Serif",        "MS Sans Serif"};

void CopyName(char (&field)[kNameSize], const char* text) {
  // Names longer than the field are cut to kNameSize - 1 characters, and the next line always
  // terminates them.
  std::strncpy(field, text, kNameSize - 1);
  field[kNameSize - 1] = '\0';
}

}  // namespace

void BeginFontList() {
  gBuildFirst = nullptr;
  gBuildLast = nullptr;
}

FontListEntry* EndFontList() {
  FontListEntry* first = gBuildFirst;
  BeginFontList();
  return first;
}

void AddFontListEntry(const char* name, bool fixedPitch, bool serif, bool symbol, bool trueType,
                      bool standard) {
  // A linear scan with case-sensitive comparison, so "Arial" and "arial" are both kept.
  for (const FontListEntry* entry = gBuildFirst; entry != nullptr; entry = entry->link) {
    if (std::strcmp(entry->name, name) == 0) return;
  }
  auto* entry = new FontListEntry{};
  CopyName(entry->name, name);
  entry->flags = (fixedPitch ? kFontFixedPitch : 0u) | (serif ? kFontSerif : 0u) |
                 (symbol ? kFontSymbol : 0u) | (trueType ? kFontTrueType : 0u) |
                 (standard ? kFontStandard : 0u);
  (gBuildLast != nullptr ? gBuildLast->link : gBuildFirst) = entry;
  gBuildLast = entry;
}

bool IsStandardFontName(std::string_view name) {
  return std::find(std::begin(kStandardFonts), std::end(kStandardFonts), name) !=
         std::end(kStandardFonts);
}

FontListEntry* FreeFontList(FontListEntry* first) {
  while (first != nullptr) delete std::exchange(first, first->link);
  return nullptr;
}

FontListEntry* CopyFontList(const FontListEntry* first) {
  FontListEntry* copy = nullptr;
  FontListEntry** tail = &copy;
  for (; first != nullptr; first = first->link) {
    *tail = new FontListEntry(*first);
    (*tail)->link = nullptr;
    tail = &(*tail)->link;
  }
  return copy;
}

bool SameFontLists(const FontListEntry* a, const FontListEntry* b) {
  for (; a != nullptr && b != nullptr; a = a->link, b = b->link) {
    if (std::strcmp(a->name, b->name) != 0 || std::strcmp(a->mappedName, b->mappedName) != 0 ||
        a->flags != b->flags) {
      return false;
    }
  }
  // The loop stops when either list runs out, so lists of different lengths compare unequal.
  return a == nullptr && b == nullptr;
}
