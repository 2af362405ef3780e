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

// A style converted with its script's code page (the system's), or with 1252 when scriptCodePage is false.
inline CFontStyle TextStyle(bool scriptCodePage = true) {
  CFontStyle style;
  style.Flags = scriptCodePage ? STYLE_SCRIPT_CODE_PAGE : 0u;
  return style;
}

inline void AddRun(CContentParagraph& paragraph, const std::u16string& text, std::uint32_t flags = 0,
                   const CFontStyle& style = TextStyle()) {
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
