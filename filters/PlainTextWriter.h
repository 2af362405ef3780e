// The plain-text writer: one content item as ANSI, OEM and UTF-16LE text, laid out in fixed-width
// character columns under the plain-text export settings.
#pragma once

#include "filters/ASCIIExportPrefs.h"
#include "filters/OutputStream.h"
#include "layout/ContentElement.h"
#include "platform/win/CodePage.h"

// Renders the item once and appends it to every stream given (any may be null): the ANSI bytes,
// their OEM conversion, and the bytes widened with the code page as UTF-16LE (no byte-order mark).
// The code page is the system's ANSI code page.
void WriteElementText(CodePage codePage, const CContentElement* item, COutputStream* ansi,
                      COutputStream* oem, COutputStream* unicode, const ASCIIExportPrefs& prefs);
