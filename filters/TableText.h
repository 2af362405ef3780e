// A table as delimited rows of plain text.
#pragma once

#include "filters/ASCIIExportPrefs.h"
#include "filters/MarkedText.h"
#include "layout/ContentTable.h"
#include "platform/win/CodePage.h"

// One line per row: the cells between delimiters, a cell holding the delimiter between qualifiers,
// a merged cell's words spread over its columns. A row with no text at all is an empty line.
void WriteTableText(CodePage codePage, const CContentTable& table, CMarkedText& target,
                    const ASCIIExportPrefs& prefs);
