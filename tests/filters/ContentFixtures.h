// Hand-made content items and export settings for the writer tests.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "filters/ASCIIExportPrefs.h"
#include "layout/ContentTable.h"

// The settings as a fresh profile has them, but no superscript brackets unless a test asks.
inline ASCIIExportPrefs DefaultTextPrefs() {
  ASCIIExportPrefs prefs{};
  prefs.WrapWidth = 255;
  return prefs;
}

inline void SetImageText(ASCIIExportPrefs& prefs, const char* text) {
  std::strncpy(prefs.ImageSubText, text, sizeof prefs.ImageSubText - 1);
}

// A style converted with its script's code page (the system's), or with 1252 when scriptCodePage is
// false.
inline CFontStyle TextStyle(bool scriptCodePage = true) {
  CFontStyle style;
  style.Flags = scriptCodePage ? STYLE_SCRIPT_CODE_PAGE : 0u;
  return style;
}

inline void AddRun(CContentParagraph& paragraph, const std::u16string& text,
                   std::uint32_t flags = 0, const CFontStyle& style = TextStyle()) {
  auto run = std::make_unique<ContentRun>();
  run->Start = paragraph.Text.GetLength();
  run->Flags = flags;
  run->Style = style;
  paragraph.Runs.push_back(std::move(run));
  paragraph.Text += CWideString(text.c_str());
}

inline std::unique_ptr<CContentParagraph> Paragraph(const std::u16string& text) {
  auto paragraph = std::make_unique<CContentParagraph>();
  AddRun(*paragraph, text);
  return paragraph;
}

// Items the golden files of the writers share: a flowing paragraph with a label, a superscript, a
// ligature in a 1252 run and a fraction; a line of tab stops; a table with a merged cell.
inline std::unique_ptr<CContentParagraph> FlowingParagraph() {
  auto paragraph =
      Paragraph(u"The \u201Cquick\u201D brown fox \u2013 it jumps over the lazy dog; E = mc");
  AddRun(*paragraph, u"2", RUN_SUPERSCRIPT);
  AddRun(*paragraph, u" and the \uFB01nal 3", 0, TextStyle(false));
  AddRun(*paragraph, u"1/2", RUN_FRACTION);
  AddRun(*paragraph, u" metres at 20\u00B0, \u00A6 \u00F8.");
  paragraph->Label = u"\u2022";
  paragraph->SpaceAfter = 0.1f;
  return paragraph;
}

inline std::unique_ptr<CContentParagraph> PriceLine(const std::u16string& text) {
  auto paragraph = Paragraph(text);
  paragraph->CharsPerInch = 12;
  paragraph->AddTabStop(0.5f, ALIGN_LEFT, LEADER_NONE);
  paragraph->AddTabStop(3, ALIGN_RIGHT, LEADER_DOT);
  paragraph->AddTabStop(3.5f, ALIGN_LEFT, LEADER_HYPHEN);
  return paragraph;
}

inline std::unique_ptr<CContentTable> PriceTable() {
  auto table = std::make_unique<CContentTable>();
  const char* cells[3][3] = {{"Item", "Price", "Note"}, {"Tea", "1,50", ""}, {"", "", ""}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) table->GetCell(r, c)->Text = cells[r][c];
  }
  CContentParagraph total;
  total.Text = "Total 12,25";
  table->MergeCells({3, 0}, {3, 1}, &total);
  table->GetCell(3, 2)->Text = "paid";
  return table;
}
