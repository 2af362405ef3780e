// The bitmap writer: an image content item as a complete .bmp file image (a 14-byte file header, a
// 40-byte information header, the colour table and the pixel rows). The extraction puts it in a
// file, or on the clipboard without its file header.
#pragma once

#include "filters/OutputStream.h"
#include "layout/ContentElement.h"

// Writes image items only; a null item or stream, or any other kind, writes nothing.
void WriteZoneAsBitmap(const CContentElement* item, COutputStream* stream);

// Writes the item's page image as the file header and the image's packed bitmap (PackImageAsDib,
// which says which images it takes); nothing for an image it does not take.
void WriteImageAsBmp(const CContentImage* item, COutputStream* stream);
