/*
 * Lets the user map one PDF font to an installed font. The combo lists "(None)" and then each
 * installed font that passes the checked filters. A click on any filter rebuilds the combo through
 * FillChoices, which saves the checkboxes and the current choice, refills the list and selects the
 * saved choice again.
 */
#include "ui/EditFontMapDlg.h"

#include "platform/win/WindowSystem.h"

namespace {

constexpr unsigned kPdfFont = 2102, kChoices = 2103;
constexpr unsigned kMatchMetrics = 2105, kTrueTypeOnly = 2106, kBaseFontsOnly = 2107;
constexpr const char* kNone = "(None)";
// As many characters as a font list entry's name holds.
constexpr std::size_t kChoiceChars = sizeof(FontListEntry::name) - 1;

}  // namespace

CEditFontMapDlg::CEditFontMapDlg(const CustomFontMapping& font, const FontListEntry* installedFonts,
                                 bool trueTypeOnly, bool baseFontsOnly, CWindow* parent)
    : CDialog(kTemplateId, parent),
      font_(font),
      installedFonts_(installedFonts),
      trueTypeOnly_(trueTypeOnly ? 1 : 0),
      baseFontsOnly_(baseFontsOnly ? 1 : 0),
      chosen_(font.mappedName.substr(0, kChoiceChars)) {}

bool CEditFontMapDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  Item(kPdfFont).SetText(font_.name);
  CComboControl(Item(kChoices).Handle()).LimitText(kChoiceChars);
  FillChoices();
  return true;
}

// The choice is the combo's text unless its first entry, "(None)", is selected.
void CEditFontMapDlg::DoDataExchange(CDataExchange& dx) {
  ExchangeCheck(dx, kMatchMetrics, matchMetrics_);
  ExchangeCheck(dx, kTrueTypeOnly, trueTypeOnly_);
  ExchangeCheck(dx, kBaseFontsOnly, baseFontsOnly_);
  CComboControl choices(Item(kChoices).Handle());
  if (dx.SaveAndValidate()) {
    if (choices.Count() == 0) return;  // not filled yet: the choice stays the one given
    chosen_ = choices.Selection() == 0 ? std::string() : choices.Text().substr(0, kChoiceChars);
  } else {
    // An empty choice, or one that is no longer listed, selects "(None)" at index 0. So a choice
    // that a filter just removed falls back to "(None)".
    const int match = chosen_.empty() ? -1 : choices.FindExact(chosen_);
    choices.SetSelection(match >= 0 ? match : 0);
  }
}

bool CEditFontMapDlg::Passes(const FontListEntry& installed) const {
  // Matching metrics compares only the fixed-pitch and serif bits of the installed font with those
  // of the PDF font.
  constexpr std::uint32_t kMetrics = kFontFixedPitch | kFontSerif;
  return (baseFontsOnly_ == 0 || (installed.flags & kFontStandard) != 0) &&
         (trueTypeOnly_ == 0 || (installed.flags & kFontTrueType) != 0) &&
         (matchMetrics_ == 0 || (installed.flags & kMetrics) == (font_.flags & kMetrics));
}

void CEditFontMapDlg::FillChoices() {
  // The checkboxes are read first so Passes sees the new filter state, and the chosen font is read
  // so the refill can select it again.
  UpdateData(true);
  CComboControl choices(Item(kChoices).Handle());
  choices.Clear();
  choices.AddItem(kNone);
  for (const FontListEntry* installed = installedFonts_; installed != nullptr;
       installed = installed->link) {
    if (Passes(*installed)) choices.AddItem(FieldText(installed->name));
  }
  UpdateData(false);
}

bool CEditFontMapDlg::OnCommand(unsigned id, unsigned notification) {
  if ((id == kMatchMetrics || id == kTrueTypeOnly || id == kBaseFontsOnly) &&
      notification == kNotifyClicked) {
    FillChoices();
    return true;
  }
  return CDialog::OnCommand(id, notification);
}
