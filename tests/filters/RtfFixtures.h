// Content items, styles and settings for the RTF writer tests, and the writer run over a list of
// items as the extraction driver runs it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "filters/RTFWriter.h"
#include "tests/filters/ContentFixtures.h"

inline RTFExportPrefs AllFormatBits() {
  RTFExportPrefs prefs{};
  prefs.CharFormat = -1;
  prefs.ParaFormat = -1;
  return prefs;
}

inline CFontStyle NamedStyle(const char* pdfName, unsigned flags = STYLE_SCRIPT_CODE_PAGE,
                             int kind = FONT_TYPE1) {
  CFontStyle style = TextStyle();
  style.PdfName = pdfName;
  style.Flags = flags;
  style.Kind = kind;
  return style;
}

// One run of 10-point black text on white in the given style.
inline std::unique_ptr<CContentParagraph> StyledParagraph(const std::u16string& text,
                                                          const CFontStyle& style,
                                                          std::uint32_t flags = 0) {
  auto paragraph = std::make_unique<CContentParagraph>();
  AddRun(*paragraph, text, flags, style);
  ContentRun& run = *paragraph->Runs.back();
  run.Size = 10;
  run.TextColor = 0x000000;
  run.BackColor = kNoColor;
  return paragraph;
}

// The whole document: tables, header, every item, trailer.
inline std::string WriteRtfDocument(const std::vector<CContentElement*>& items,
                                    const RTFExportPrefs& prefs) {
  CItemList list;
  for (CContentElement* item : items) list.AddTail(item);
  auto tables = std::make_unique<RTFTables>();
  RTFCollectTables(*tables, list);
  COutputStream stream;
  RTFWriteHeader(*tables, &stream, prefs);
  for (CContentElement* item : items) RTFWriteElement(*tables, item, &stream, prefs);
  RTFWriteTrailer(*tables, &stream);
  return std::string(stream.GetBytes());
}

// One item as the writer writes it inside a document of that item alone.
inline std::string WriteRtfItem(CContentElement& item, const RTFExportPrefs& prefs) {
  CItemList list;
  list.AddTail(&item);
  auto tables = std::make_unique<RTFTables>();
  RTFCollectTables(*tables, list);
  COutputStream stream;
  RTFWriteElement(*tables, &item, &stream, prefs);
  return std::string(stream.GetBytes());
}
