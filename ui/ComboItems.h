// Combo boxes whose items are string resources carrying a value each.
#pragma once

#include <cstdint>
#include <string>

#include "platform/mfc/Control.h"

// The dialogs' string resource in the ANSI code page; empty when there is none.
std::string DialogString(unsigned stringId);
// Appends the string (in the ANSI code page; empty when there is none) with its value.
void AddStringItem(CComboControl& combo, unsigned stringId, std::intptr_t value);
// Selects the first item carrying the value; false, selecting nothing, when none does.
bool SelectItemValue(CComboControl& combo, std::intptr_t value);
// The selected item's value; -1 when nothing is selected.
std::intptr_t SelectedItemValue(const CComboControl& combo);
