// The RTF writer: one RTF document from the whole output list of an extraction. The caller gathers
// the tables first (RTFCollectTables), then writes the header, each item and the trailer into the
// one stream, and writes nothing for the null separators. A null stream or item writes nothing.
#pragma once

#include "filters/OutputStream.h"
#include "filters/RTFExportPrefs.h"
#include "filters/RTFTables.h"
#include "layout/ContentElement.h"

// "{\rtf", the code page, the font table with each PDF font mapped to a Windows font by the
// settings' scheme (a custom mapping wins), and the colour table.
void RTFWriteHeader(const RTFTables& tables, COutputStream* stream, const RTFExportPrefs& prefs);
// A paragraph, a table or a picture.
void RTFWriteElement(const RTFTables& tables, const CContentElement* item, COutputStream* stream,
                     const RTFExportPrefs& prefs);
void RTFWriteTrailer(const RTFTables& tables, COutputStream* stream);

// True for a code page the platform converts, and for the Symbol (1) and ZapfDingbats (2) modes.
bool IsUsableCodePage(int codePage);
