#include "ui/ComboItems.h"

#include <string>

#include "platform/mfc/Dialog.h"

void AddStringItem(CComboControl& combo, unsigned stringId, std::intptr_t value) {
  const std::string* text = FindStringResource(DialogResources(), stringId);
  combo.SetItemData(combo.AddItem(text != nullptr ? ResourceTextInAnsi(*text) : std::string()), value);
}

bool SelectItemValue(CComboControl& combo, std::intptr_t value) {
  for (int i = 0; i < combo.Count(); ++i) {
    if (combo.ItemData(i) == value) {
      combo.SetSelection(i);
      return true;
    }
  }
  combo.SetSelection(-1);
  return false;
}

std::intptr_t SelectedItemValue(const CComboControl& combo) { return combo.ItemData(combo.Selection()); }
