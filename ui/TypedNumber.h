// Whole numbers typed into the dialogs' numeric edits, corrected silently rather than refused.
#pragma once

#include <string_view>

// The first 10 characters as an integer, saturated to the int range; 0 for no number.
int ReadTypedNumber(std::string_view typed);
// The typed number kept within low .. high; 0 or no number gives whenZero.
int ClampTypedNumber(std::string_view typed, int low, int high, int whenZero);
