/*
 * A property page for plain-text export settings. The constructor copies the values in.
 * OnInitDialog enables the width controls only when wrapping is on, and the substitute text only
 * when images is 1. DoDataExchange moves each value between its member and its control. OnCommand
 * marks the page modified on any edit to a handled control and keeps the dependent controls
 * enabled to match. The wrap width is clamped to 2..1000 when it loses focus and before it is
 * saved.
 */
#include "ui/ASCIIExportPage.h"

#include "platform/win/WindowSystem.h"
#include "ui/TypedNumber.h"

namespace {

constexpr unsigned kWrap = 1600, kWrapWidth = 1601, kWrapSpin = 1602, kDelimiter = 1604,
                   kQualifier = 1606;
constexpr unsigned kSuperQualifier = 1610, kSpaceBefore = 1611, kIgnore = 1613, kSubstitute = 1614;
constexpr unsigned kSubText = 1615;
constexpr int kMinWidth = 2, kMaxWidth = 1000;

}  // namespace

CASCIIExportPage::CASCIIExportPage(const PreferenceValues& values)
    : CPropertyPage(kTemplateId),
      wrap(values.wrap),
      wrapWidth(values.wrapWidth),
      spaceBeforeSuper(values.spaceBeforeSuper),
      tableDelimiter(values.tableDelimiter),
      tableQualifier(values.tableQualifier),
      superQualifier(values.superQualifier),
      imageSubText(values.imageSubText),
      images(values.images) {}

bool CASCIIExportPage::OnInitDialog() {
  // The spin limits match the clamp applied to typed widths.
  CSpinControl(Item(kWrapSpin).Handle()).SetRange(kMinWidth, kMaxWidth);
  CPropertyPage::OnInitDialog();
  for (unsigned id : {kWrapWidth, kWrapSpin}) Item(id).Enable(wrap != 0);
  Item(kSubText).Enable(images == 1);
  return true;
}

void CASCIIExportPage::DoDataExchange(CDataExchange& dx) {
  // Correcting first means the clamped text, not what was typed, is read back into wrapWidth.
  if (dx.SaveAndValidate()) CorrectWrapWidth();
  ExchangeCheck(dx, kWrap, wrap);
  ExchangeInt(dx, kWrapWidth, wrapWidth);
  ExchangeCheck(dx, kSpaceBefore, spaceBeforeSuper);
  ExchangeComboIndex(dx, kDelimiter, tableDelimiter);
  ExchangeComboIndex(dx, kQualifier, tableQualifier);
  ExchangeComboIndex(dx, kSuperQualifier, superQualifier);
  ExchangeText(dx, kSubText, imageSubText);
  // images is the index in the radio group starting at kIgnore; 1, the substitute choice, is what
  // enables the text box.
  ExchangeRadio(dx, kIgnore, images);
}

bool CASCIIExportPage::OnCommand(unsigned id, unsigned notification) {
  const bool clicked = notification == kNotifyClicked;
  if (id == kWrap && clicked) {
    OnWrapClicked();
  } else if ((id == kIgnore || id == kSubstitute) && clicked) {
    OnImagesClicked(id == kSubstitute);
  } else if (id == kWrapWidth && notification == kNotifyKillFocus) {
    CorrectWrapWidth();
    return true;
  } else if (!((id == kSpaceBefore && clicked) ||
               ((id == kDelimiter || id == kQualifier || id == kSuperQualifier) &&
                notification == kNotifySelectionChanged) ||
               ((id == kWrapWidth || id == kSubText) && notification == kNotifyEditChanged))) {
    return CPropertyPage::OnCommand(id, notification);
  }
  SetModified();
  return true;
}

// Ticked: the width can be typed and has the focus, its text selected to be typed over; cleared:
// the box keeps the focus.
void CASCIIExportPage::OnWrapClicked() {
  // Reads the box's new state, since the click has already toggled it.
  const bool ticked = CButtonControl(Item(kWrap).Handle()).Check() != 0;
  for (unsigned id : {kWrapWidth, kWrapSpin}) Item(id).Enable(ticked);
  if (ticked) {
    FocusAndSelect(kWrapWidth);
  } else {
    SetFocusWindow(Item(kWrap).Handle());
  }
}

void CASCIIExportPage::OnImagesClicked(bool substitute) {
  Item(kSubText).Enable(substitute);
  if (substitute) FocusAndSelect(kSubText);
}

void CASCIIExportPage::FocusAndSelect(unsigned edit) {
  SetFocusWindow(Item(edit).Handle());
  CEditControl(Item(edit).Handle()).SetSelection(0, -1);
}

void CASCIIExportPage::CorrectWrapWidth() {
  CControl width = Item(kWrapWidth);
  // For example, a typed 0 becomes 2 and a typed 5000 becomes 1000.
  width.SetText(std::to_string(ClampTypedNumber(width.Text(), kMinWidth, kMaxWidth, kMinWidth)));
}
