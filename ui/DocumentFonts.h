// The fonts a document uses, as the font mapping dialog lists them: one font list entry per name
// (subset prefix removed, cut at the first ','), with the PDF font flags and whether it is TrueType
// or one of the standard Windows fonts.
#pragma once

#include "filters/FontListEntry.h"
#include "platform/hostapi/HostTypes.h"

// The fonts used on every page of the document, each name once, in the host's order; the caller
// frees the list with FreeFontList. A host raise during the enumeration leaves it with its code;
// the fonts found until then stay in the list being built, where EndFontList takes them.
FontListEntry* EnumDocumentFonts(DocHandle doc);

// The host's font procedure: adds the font to the list being built; answers true to go on.
HostBool AddDocumentFont(FontHandle font, void* clientData);
