// Loading and saving the preferences, for callers that need nothing else of them.
#pragma once

// Needs the profile key set (company and product) and gModuleFolder and gInstallFolder known.
void LoadPreferences();
// Writes every value back and frees both font lists. With an empty install folder "fontmap.dat" is
// neither read nor written; a map that could not be read is written back only when it changed. A
// map that could not be written is named on stderr with the reason.
void SavePreferences();
// Frees both font lists without writing anything back (unload after an init that did not complete).
void FreePreferences();
