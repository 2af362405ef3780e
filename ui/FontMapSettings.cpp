/*
 * Converts between the preferences' linked font lists and vectors of custom mappings.
 * CustomMappingsOf follows the links in order, and NewFontList builds a new list in the same
 * order, which the caller frees.
 */
#include "ui/FontMapSettings.h"

namespace {

// Writes no terminator, so the field must already be zeroed, as NewFontList's value-initialized
// entries are.
void CopyName(char (&field)[256], const std::string& text) { text.copy(field, sizeof field - 1); }

}  // namespace

std::vector<CustomFontMapping> CustomMappingsOf(const FontListEntry* first) {
  std::vector<CustomFontMapping> mappings;
  for (; first != nullptr; first = first->link) {
    mappings.push_back({std::string(FieldText(first->name)),
                        std::string(FieldText(first->mappedName)), first->flags});
  }
  return mappings;
}

FontListEntry* NewFontList(const std::vector<CustomFontMapping>& mappings) {
  FontListEntry* first = nullptr;
  FontListEntry** tail = &first;
  for (const CustomFontMapping& mapping : mappings) {
    *tail = new FontListEntry{};
    CopyName((*tail)->name, mapping.name);
    CopyName((*tail)->mappedName, mapping.mappedName);
    (*tail)->flags = mapping.flags;
    tail = &(*tail)->link;
  }
  return first;
}
