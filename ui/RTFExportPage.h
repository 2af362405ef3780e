// The RTF Export page of the preference sheet (dialog 283): which character and paragraph formats
// the RTF output keeps, and the font mapping (scheme, TrueType only and the custom mappings), which
// "Font Mapping..." edits in its own dialog.
#pragma once

#include <cstdint>

#include "platform/mfc/PropertyPage.h"
#include "ui/PreferenceValues.h"

class CRTFExportPage : public CPropertyPage {
 public:
  static constexpr unsigned kTemplateId = 283;

  explicit CRTFExportPage(const PreferenceValues& values);

  // The two bit sets rebuilt from the check boxes: bits they do not show are cleared.
  std::int32_t CharFormat() const { return Bits(false); }
  std::int32_t ParaFormat() const { return Bits(true); }
  const FontMapSettings& FontMap() const { return fontMap_; }

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  bool OnCommand(unsigned id, unsigned notification) override;

 private:
  struct FormatBox {
    unsigned id;
    bool paragraph;  // a bit of ParaFormat, else of CharFormat
    std::int32_t bit;
  };
  static const FormatBox kBoxes[10];

  std::int32_t Bits(bool paragraph) const;
  void OnFontMapping();

  int ticked_[10];
  FontMapSettings fontMap_;
  const FontListEntry* installedFonts_;
};
