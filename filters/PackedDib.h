// Packed device-independent bitmaps: one movable global block holding the information header, the
// colour table and the pixel rows (bottom-up, each padded to 4 bytes). Graphic zones are converted
// to this form, and the splash and About pictures are read from .bmp files into it.
#pragma once

#include <cstdint>

#include "platform/win/DibBits.h"
#include "platform/win/Gdi.h"
#include "platform/win/GlobalMemory.h"

// The colour-table entries: colours-used of a 40-byte header when it is not 0, otherwise 2, 16 or
// 256 at 1, 4 or 8 bits and 0 at any other depth. A 12-byte core header is recognised.
std::uint32_t GetDibColorCount(const void* header);
// Entries times 4, or times 3 after a core header.
std::uint32_t GetDibPaletteSize(const void* header);
// The first pixel row: after the header and its colour table.
const std::uint8_t* FindDibBits(const void* header);
std::uint8_t* FindDibBits(void* header);

// A bitmap of the screen's format made from the DIB, with the palette (or null) selected while it
// is made; null on any failure.
GdiHandle CreateBitmapFromDib(GlobalHandle dib, GdiHandle palette);
// A block holding the header, the colour table the screen gives for it and room for the bitmap's
// pixels, with the image size filled in; the pixels are not read yet. 0 on any failure.
GlobalHandle AllocatePackedDib(const BitmapInfoHeader& header, GdiHandle bitmap);
// The bitmap as a packed DIB of the given depth: (bits, compression) pairs (0, RLE8) and (8, none
// or RLE8) give 8 bits, (0, RLE4) and (4, none or RLE4) 4 bits, (1, none) 1 bit, (24, none) 24
// bits; anything else, or a conversion the screen refuses, answers 0. So does a stop requested
// (StopRequest.h), seen between bands of rows.
GlobalHandle CreateDibFromBitmap(DeviceContext dc, GdiHandle bitmap, int bits,
                                 std::uint32_t compression, GdiHandle palette);

void FreeDib(GlobalHandle dib);
