// The Preferences command: the preference sheet over the plug-in's preferences. Apply and OK store
// the sheet's values into gPrefs; after OK the page the active view shows is redrawn, so new zone
// colours appear.
#pragma once

#include "plugin/base/Preferences.h"
#include "ui/PreferenceValues.h"

// Fills gShowPreferences.
void InstallPreferenceSheet();

void RunPreferenceSheet(void* clientData);

PreferenceValues PreferenceValuesOf(const Preferences& prefs);
// Texts are cut to their fields (the output folder to 263 bytes, the image text to 1023); the
// custom font map is replaced by a copy of the values' one.
void StorePreferenceValues(const PreferenceValues& values, Preferences& prefs);
