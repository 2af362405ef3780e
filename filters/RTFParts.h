// The pieces of the RTF writer, one file each.
#pragma once

#include <string>

#include "filters/OutputStream.h"
#include "filters/RTFExportPrefs.h"
#include "filters/RTFTables.h"
#include "layout/ContentTable.h"

// Inches as twips, truncated after adding a half.
int Twips(float inches);
inline void WriteNumber(COutputStream& stream, const char* word, int value) {
  stream.Write(word);
  stream.Write(std::to_string(value));
}

void WriteRTFParagraph(const RTFTables& tables, const CContentParagraph& paragraph,
                       COutputStream& stream, const RTFExportPrefs& prefs, bool inTable);
void WriteRTFTable(const RTFTables& tables, const CContentTable& table, COutputStream& stream,
                   const RTFExportPrefs& prefs);
void WriteRTFPicture(const CContentImage& image, COutputStream& stream);
