/*
 * Keeps the page's ten check boxes as ticked_ entries, which kBoxes maps to bits of either the
 * character set or the paragraph set. The constructor reads those bits in, and Bits rebuilds a set
 * from the boxes. The font mapping settings are copied in, handed to the Font Mapping dialog and
 * copied back.
 */
#include "ui/RTFExportPage.h"

#include "filters/RTFExportPrefs.h"
#include "ui/FontMapDlg.h"

namespace {

constexpr unsigned kFontMapping = 1682;

}  // namespace

const CRTFExportPage::FormatBox CRTFExportPage::kBoxes[10] = {
    {1402, false, kCharFont},     {1403, false, kCharBoldItalic},  {1404, false, kCharSize},
    {1405, false, kCharColors},   {1406, false, kCharSuperscript}, {1407, false, kCharSubscript},
    {1408, true, kParaAlignment}, {1409, true, kParaLineSpacing},  {1410, true, kParaIndents},
    {1411, true, kParaSpacing},
};

CRTFExportPage::CRTFExportPage(const PreferenceValues& values)
    : CPropertyPage(kTemplateId), fontMap_(values.fontMap), installedFonts_(values.installedFonts) {
  for (int i = 0; i < 10; ++i) {
    const std::int32_t bits = kBoxes[i].paragraph ? values.paraFormat : values.charFormat;
    // For example, a paraFormat with kParaIndents set ticks box 1410, whatever other bits it
    // holds.
    ticked_[i] = (bits & kBoxes[i].bit) != 0 ? 1 : 0;
  }
}

std::int32_t CRTFExportPage::Bits(bool paragraph) const {
  std::int32_t bits = 0;
  for (int i = 0; i < 10; ++i) {
    if (kBoxes[i].paragraph == paragraph && ticked_[i] != 0) bits |= kBoxes[i].bit;
  }
  return bits;
}

void CRTFExportPage::DoDataExchange(CDataExchange& dx) {
  for (int i = 0; i < 10; ++i) ExchangeCheck(dx, kBoxes[i].id, ticked_[i]);
}

bool CRTFExportPage::OnCommand(unsigned id, unsigned notification) {
  // Only clicks are handled here. The loop below then ties a click to one of the ten boxes, and
  // any other id goes to the base class.
  if (notification != kNotifyClicked) return CPropertyPage::OnCommand(id, notification);
  if (id == kFontMapping) {
    OnFontMapping();
    return true;
  }
  for (const FormatBox& box : kBoxes) {
    if (box.id == id) {
      SetModified();
      return true;
    }
  }
  return CPropertyPage::OnCommand(id, notification);
}

// The dialog works on the page's copies; Escape gives back what it was given.
void CRTFExportPage::OnFontMapping() {
  CFontMapDlg dialog(fontMap_, installedFonts_, this);
  dialog.DoModal();
  fontMap_ = dialog.Settings();
  // The page becomes modified only when the dialog reports a change.
  if (dialog.Changed()) SetModified();
}
