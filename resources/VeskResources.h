// The plug-in module's own resources, compiled into it. Each file of this folder adds one group.
#pragma once

#include "platform/win/ResourceModule.h"

// The handle the plug-in's resource loaders take for its own module.
ModuleHandle VeskModule();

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
