// The automation's JPEG output of one graphic zone: its bitmap file converted to a JPEG file.
#pragma once

#include <string>

#include "filters/OutputStream.h"

// Reads the .bmp file and writes its pixels as a colour JPEG at quality 75; answers what the JPEG
// writer answered (false also when the bitmap cannot be read).
bool ConvertBmpFileToJpeg(const std::string& bmpPath, const std::string& jpegPath);

// Writes the bitmap and the JPEG to temporary files beside path and puts the JPEG in path's place
// through a CAtomicFile (a file there keeps its mode and owner; a device or FIFO is written in
// place). False when anything failed, with errno saying why: path is then as it was. No temporary
// file is left either way.
bool WriteBitmapAsJpeg(const std::string& path, const COutputStream& bitmap);
