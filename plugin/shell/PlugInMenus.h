// The plug-in's commands in the host's menus: four single items, the zone submenu mirrored from
// menu resource 131 into "Extensions", and the procedures of its items.
#pragma once

#include <string>

#include "platform/hostapi/AcroView.h"
#include "platform/win/ResourceModule.h"

// "QRNC:" + product name with blanks as "_"; every name registered with the host begins with it.
std::string MakeMenuPrefix(const char* productName);

// The About, Preferences, Online Guide and Zone items; false at the first one that cannot be made.
bool MakeMenuItems(ModuleHandle module, const char* productName);

// Mirrors menu into hostMenu: popups become submenus ("PI" becomes P + "MainMenu" titled with the
// product name), commands become items named P + their item string, separators items named "sep".
// False at the first item that cannot be made; the items made before stay.
bool AddMenuFromResource(ModuleHandle module, MenuHandle hostMenu, const MenuTemplate* menu,
                         const char* productName, const char* substitution);

// Look the item P + string itemId up in the menu bar and set its procedure; false when the bar, the
// string or the item is missing.
bool SetMenuItemExecuteProc(ModuleHandle module, MenuBarHandle bar, unsigned itemId,
                            const char* productName, HostProc proc, void* clientData);
bool SetMenuItemEnabledProc(ModuleHandle module, MenuBarHandle bar, unsigned itemId,
                            const char* productName, HostProc proc, void* clientData);

// Menu resource 131 in "Extensions", with the procedures of its three commands.
bool MakeZoneMenu(ModuleHandle module, const char* productName);
