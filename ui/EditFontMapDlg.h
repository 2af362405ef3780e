// "Edit Font Mapping" (dialog 151): picks the installed font one PDF font maps to, among the
// installed fonts that pass the filters (base fonts only, TrueType only, matching metrics), or
// "(None)" for no custom mapping.
#pragma once

#include <string>

#include "filters/FontListEntry.h"
#include "platform/mfc/Dialog.h"
#include "ui/FontMapSettings.h"

class CEditFontMapDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 151;

  // font: the PDF font's listed name, its present mapping (the choice the dialog starts from) and
  // flags. installedFonts must outlive the dialog.
  CEditFontMapDlg(const CustomFontMapping& font, const FontListEntry* installedFonts,
                  bool trueTypeOnly, bool baseFontsOnly, CWindow* parent = nullptr);

  // After OK: the chosen installed font, "" for "(None)".
  const std::string& Chosen() const { return chosen_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  bool OnCommand(unsigned id, unsigned notification) override;

 private:
  bool Passes(const FontListEntry& installed) const;
  void FillChoices();

  CustomFontMapping font_;
  const FontListEntry* installedFonts_;
  int matchMetrics_ = 0;
  int trueTypeOnly_;
  int baseFontsOnly_;
  std::string chosen_;
};
