// The plug-in's separator and three buttons on the host toolbar, before "endToolsGroup".
#pragma once

#include "platform/win/ResourceModule.h"

// False when the host has no toolbar or a button cannot be made; the buttons made before stay.
bool MakeToolbarButtons(ModuleHandle module, const char* productName);
