// The automation's JPEG output of one graphic zone: its bitmap file converted to a JPEG file.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "filters/OutputStream.h"

// Reads the .bmp file from its start and writes its pixels as a colour JPEG at quality 75 into the
// JPEG file where it stands; answers what the JPEG writer answered (false also when the bitmap
// cannot be read).
bool ConvertBmpFileToJpeg(std::FILE* bmp, std::FILE* jpeg);

// Writes the bitmap and the JPEG to intermediate files beside path and puts the JPEG in path's
// place through a CAtomicFile (a file there keeps its mode and owner; a device or FIFO is written
// in place). The intermediate files are used only through the descriptors that made them and lose
// their names at once, so nothing put in their place is ever written and none is left behind.
// False when anything failed, with errno saying why: path is then as it was.
bool WriteBitmapAsJpeg(const std::string& path, const COutputStream& bitmap);

// Called with each intermediate file's name once it is made, before it loses it; only tests set
// it, to put something else there at that moment.
extern std::function<void(const std::string& name)> gJpegIntermediateMade;
