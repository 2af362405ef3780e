// The bitmap writer: an image content item as a complete .bmp file image (a 14-byte file header, a
// 40-byte information header, the colour table and the pixel rows). The extraction puts it in a file,
// or on the clipboard without its file header.
#pragma once

#include "filters/OutputStream.h"
#include "layout/ContentElement.h"

// Writes image items only; a null item or stream, or any other kind, writes nothing.
void WriteZoneAsBitmap(const CContentElement* item, COutputStream* stream);

// Writes the item's page image by its colour kind: grey (1, 4 or 8 bits, an evenly spaced grey table),
// RGB or CMYK (8 bits per component; CMYK becomes blue-green-red), indexed with its palette or with a
// CMYK palette (1, 4 or 8 bits; at most 2^bits entries of the stored palette). The image's rows are
// taken as they are when their padding is already the file's, otherwise each row is re-padded with
// zero bytes. Colours used is the number of colour-table entries written. Nothing is written for any other depth, an empty image, or pixel data shorter than the
// image's data size.
void WriteImageAsBmp(const CContentImage* item, COutputStream* stream);
