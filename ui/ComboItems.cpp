/*
 * Fills a combo box from string resources, tagging each item with an integer value, and selects or
 * reads items by that value rather than by their position.
 */
#include "ui/ComboItems.h"

#include "platform/mfc/Dialog.h"

std::string DialogString(unsigned stringId) {
  const std::string* text = FindStringResource(DialogResources(), stringId);
  return text != nullptr ? ResourceTextInAnsi(*text) : std::string();
}

void AddStringItem(CComboControl& combo, unsigned stringId, std::intptr_t value) {
  combo.SetItemData(combo.AddItem(DialogString(stringId)), value);
}

bool SelectItemValue(CComboControl& combo, std::intptr_t value) {
  for (int i = 0; i < combo.Count(); ++i) {
    if (combo.ItemData(i) == value) {
      combo.SetSelection(i);
      return true;
    }
  }
  // When nothing matches, the selection is cleared, so a stale choice is never left showing.
  combo.SetSelection(-1);
  return false;
}

std::intptr_t SelectedItemValue(const CComboControl& combo) {
  return combo.ItemData(combo.Selection());
}
