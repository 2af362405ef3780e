// Loading a bitmap resource: a packed device-independent bitmap (a 40-byte header, then 24-bit rows
// from the bottom up) becomes a bitmap object.
#pragma once

#include "platform/win/Gdi.h"
#include "platform/win/ResourceModule.h"

// Null when the module has no such bitmap or its data is not a complete 24-bit bitmap.
GdiHandle LoadBitmapResource(ModuleHandle module, unsigned id);
