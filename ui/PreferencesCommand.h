// The host's preferences command, which runs the preference sheet, as the plug-in's dialogs reach
// it. The plug-in installs it with its command procedures; until then a Preferences button does
// nothing.
#pragma once

using PreferencesCommand = void (*)(void* clientData);

extern PreferencesCommand gShowPreferences;
