// Pictures drawn as rows of characters, packed as device-independent bitmaps (a 40-byte header,
// then 24-bit rows from the bottom up) for the bitmap and icon resources.
#pragma once

#include <initializer_list>

#include "resources/VeskResources.h"

// Every row as long as the first. '#' black, 'w' white, 'g' grey, 'b' navy, 'r' red, 'y' yellow,
// 'G' green, 'B' blue; anything else the button face.
ResourceBytes PackedPicture(std::initializer_list<const char*> rows);
