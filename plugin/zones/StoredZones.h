// Zones kept in the PDF itself: each page dictionary holds "QRNPrivAnnots", a dictionary of one
// array of zone dictionaries per product; this plug-in reads and rewrites only the array under its
// own name.
#pragma once

#include "platform/hostapi/AcroView.h"

// Set once the host has finished starting; saves before that leave documents untouched.
extern bool gHostReady;
// Counts the saves that could not write every zone; a caller compares it around a save.
extern unsigned gZoneSaveFailures;

// The document-opened hook: appends the stored zones of every page to the view's mirror. Every
// element that is no zone dictionary is kept with its mirror page as it is; so is a dictionary of
// the zone subtype that cannot be loaded as a zone (without a four-number "Rect", nested too deep,
// whatever the reason), and the load then shows "Error loading annots!", once. A zone's missing
// "Type" is supplied and a zone key that is no number reads as its default; an entry or array of
// the wrong kind counts as absent; a page that cannot be read keeps the others loading. A zone's
// streams, and the arrays and dictionaries the file holds on their own, stay references to them.
void LoadDocumentZones(AVDoc view, ErrorCode error, void* clientData);
// The handler of the about-to-be-written notification: each page's array is built from its mirror
// page, zones first and then the elements kept at the load, and only then replaces the stored
// one, so a failure loses no zone already in the file. A
// page that failed counts in gZoneSaveFailures and is named in the "Error saving annots!" box.
void SaveDocumentZones(DocHandle doc, void* clientData);
// Removes every zone of the active document view, by identity; other annotation objects stay. A
// selection of ours is cleared first. False without an active view, document or pages.
bool RemoveAllZones();
