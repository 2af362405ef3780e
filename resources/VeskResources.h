// The plug-in module's own resources, compiled into it. Each file of this folder adds one group.
#pragma once

#include <span>

#include "platform/win/ResourceModule.h"

// The handle the plug-in's resource loaders take for its own module.
ModuleHandle VeskModule();

// A text of the string table in both languages.
struct BilingualText {
  unsigned id;
  const char* english;
  const char* japanese;
};
void AddStrings(CResourceModule& module, std::span<const BilingualText> texts);

void AddMessageStrings(CResourceModule& module);
void AddBranding(CResourceModule& module);
void AddToolbarBitmaps(CResourceModule& module);
void AddVersionBlock(CResourceModule& module);
void AddExtractAllDialogs(CResourceModule& module);
void AddCommandMenus(CResourceModule& module);
void AddOutputFormatNames(CResourceModule& module);
void AddZonePropertiesDialog(CResourceModule& module);
void AddHelpTips(CResourceModule& module);
void AddAboutDialogs(CResourceModule& module);
void AddZoneWords(CResourceModule& module);
void AddFontMapDialogs(CResourceModule& module);
void AddPreferenceDialogs(CResourceModule& module);
