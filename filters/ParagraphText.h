// The text of a paragraph or table cell in fixed-width character columns: runs converted to
// code-page bytes, superscripts bracketed, tab stops expanded into leader characters.
#pragma once

#include "filters/ASCIIExportPrefs.h"
#include "filters/MarkedText.h"
#include "layout/ContentParagraph.h"
#include "platform/win/CodePage.h"

// Most leader characters one TAB writes: chars-per-inch estimates can be far too large.
constexpr int kMaxTabFill = 1024;

// Inside a table the paragraph gets no line end.
void WriteParagraphText(CodePage codePage, const CContentParagraph& paragraph, CMarkedText& target,
                        bool inTable, const ASCIIExportPrefs& prefs);
