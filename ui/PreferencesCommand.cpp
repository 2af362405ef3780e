/*
 * Holds the preferences command pointer, which stays null until the plug-in installs it.
 */
#include "ui/PreferencesCommand.h"

PreferencesCommand gShowPreferences = nullptr;
