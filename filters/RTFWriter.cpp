/*
 * Writes each output item as RTF by its kind and closes the document, and holds the twip
 * conversion the parts share.
 */
#include "filters/RTFWriter.h"

#include "filters/RTFParts.h"
#include "layout/CutToInt.h"
#include "model/WideString.h"
#include "platform/win/CodePage.h"

// Example: 1.5 inches gives 2160 + 0.5, cut to 2160.
int Twips(float inches) { return CutToInt(inches * 1440 + 0.5f); }

bool IsUsableCodePage(int codePage) {
  // The Symbol and ZapfDingbats modes pass with no platform check; any other value must be
  // positive and installed.
  return codePage == kToSymbolCodes || codePage == kToDingbatsCodes ||
         (codePage > 0 && IsInstalledCodePage(static_cast<CodePage>(codePage)));
}

void RTFWriteElement(const RTFTables& tables, const CContentElement* item, COutputStream* stream,
                     const RTFExportPrefs& prefs) {
  if (item == nullptr || stream == nullptr) return;
  switch (item->GetKind()) {
    case CONTENT_PARAGRAPH:
      WriteRTFParagraph(tables, static_cast<const CContentParagraph&>(*item), *stream, prefs,
                        false);
      break;
    case CONTENT_TABLE:
      WriteRTFTable(tables, static_cast<const CContentTable&>(*item), *stream, prefs);
      break;
    case CONTENT_IMAGE: WriteRTFPicture(static_cast<const CContentImage&>(*item), *stream); break;
  }
}

void RTFWriteTrailer(const RTFTables&, COutputStream* stream) {
  // An empty paragraph, then the brace that closes the group the header opened with "{\rtf".
  if (stream != nullptr) stream->Write("{\\par}}");
}
