/*
 * The page keeps the preference values in public fields, which DoDataExchange moves to and from
 * the controls. The colour swatch holds only the colour of the type shown in "Settings For". That
 * colour is written back through ColorOf whenever the shown type changes or data is saved. Edits
 * mark the page modified, and the resolution combo's selection decides whether the dpi edit and
 * its spin are enabled.
 */
#include "ui/ZonesPage.h"

#include <string>

#include "platform/mfc/ColorDialog.h"
#include "ui/ComboItems.h"
#include "ui/TypedNumber.h"

namespace {

constexpr unsigned kDefaultZone = 1301, kSwatch = 1303, kReset = 1304, kDefaultOrient = 1305;
constexpr unsigned kChooseColor = 1308, kSettingsFor = 1309, kSaveZones = 1312;
constexpr unsigned kPreserve = 1100, kFlow = 1102, kLayoutBox = 1111;
constexpr unsigned kResolution = 1114, kColorDepth = 1116, kDpi = 1119, kDpiSpin = 1120;
constexpr unsigned kLayoutControls[] = {kLayoutBox, kFlow, kPreserve};
constexpr unsigned kGraphicControls[] = {1113, kResolution, 1115,    kColorDepth,
                                         1118, kDpi,        kDpiSpin};
constexpr unsigned kAutoDetect = 32884, kTypeNames = 32860;
constexpr std::pair<unsigned, int> kOrientations[] = {
    {kAutoDetect, 0}, {32882, 1}, {32883, 2}};  // horizontal, vertical
// This is compared with the resolution combo's selection index, not with resSetting.
constexpr int kCustomResolution = 4;
constexpr int kMinDpi = 12, kMaxDpi = 1200, kDefaultDpi = 72;
// Indexed by the shown settings type when Reset restores its colour.
constexpr int kDefaultColors[] = {0x8000, 0x800000, 0x808000};

}  // namespace

CZonesPage::CZonesPage(const PreferenceValues& values)
    : CPropertyPage(kTemplateId),
      textLayout(values.textLayout),
      defaultZone(values.defaultZone),
      defaultOrient(values.defaultOrient),
      saveZones(values.saveZones),
      resSetting(values.resSetting),
      customRes(values.customRes),
      colorDepth(values.colorDepth),
      textColor(values.textColor),
      tableColor(values.tableColor),
      graphicColor(values.graphicColor) {}

// Any type other than table or graphic maps to textColor. The reference lets callers store into
// the field.
int& CZonesPage::ColorOf(int settingsType) {
  return settingsType == kSettingsTable     ? tableColor
         : settingsType == kSettingsGraphic ? graphicColor
                                            : textColor;
}

bool CZonesPage::OnInitDialog() {
  CComboControl zones(Item(kDefaultZone).Handle());
  AddStringItem(zones, kAutoDetect, 0);
  for (int type = 0; type < 3; ++type) AddStringItem(zones, kTypeNames + type, type + 1);
  CComboControl orientations(Item(kDefaultOrient).Handle());
  for (const auto& [name, value] : kOrientations) AddStringItem(orientations, name, value);
  CComboControl types(Item(kSettingsFor).Handle());
  for (int type = 0; type < 3; ++type) AddStringItem(types, kTypeNames + type, type);
  CSpinControl(Item(kDpiSpin).Handle()).SetRange(kMinDpi, kMaxDpi);
  swatch_.SubclassDlgItem(kSwatch, Handle());
  // Each initialisation starts on the text type, so the swatch starts with the text colour.
  settingsType_ = previousType_ = kSettingsText;
  swatch_.SetColor(static_cast<ColorRef>(textColor));
  CPropertyPage::OnInitDialog();
  ShowControlsForType();
  swatch_.Redraw();
  return true;
}

void CZonesPage::DoDataExchange(CDataExchange& dx) {
  CComboControl zones(Item(kDefaultZone).Handle());
  CComboControl orientations(Item(kDefaultOrient).Handle());
  if (dx.SaveAndValidate()) {
    // The dpi text is corrected before ExchangeInt reads it, so customRes stays within 12 .. 1200
    // or falls back to 72.
    CorrectCustomResolution();
    defaultZone = static_cast<int>(SelectedItemValue(zones));
    defaultOrient = static_cast<int>(SelectedItemValue(orientations));
    // Only the shown type's colour is in the swatch; the other types were stored when the shown
    // type changed.
    ColorOf(settingsType_) = static_cast<int>(swatch_.Color());
  } else {
    SelectItemValue(zones, defaultZone);
    SelectItemValue(orientations, defaultOrient);
    CComboControl types(Item(kSettingsFor).Handle());
    SelectItemValue(types, settingsType_);
  }
  ExchangeComboIndex(dx, kSaveZones, saveZones);
  ExchangeRadio(dx, kFlow, textLayout);
  ExchangeComboIndex(dx, kResolution, resSetting);
  ExchangeInt(dx, kDpi, customRes);
  ExchangeComboIndex(dx, kColorDepth, colorDepth);
}

bool CZonesPage::OnCommand(unsigned id, unsigned notification) {
  const bool selection = notification == kNotifySelectionChanged,
             clicked = notification == kNotifyClicked;
  if (id == kSettingsFor && selection) {
    OnSettingsTypeChanged();
  } else if (id == kChooseColor && clicked) {
    OnChooseColor();
  } else if (id == kReset && clicked) {
    ResetShownType();
  } else if (id == kDpi && notification == kNotifyKillFocus) {
    // Leaving the edit corrects its text without marking the page modified; typing in it does mark
    // the page modified.
    CorrectCustomResolution();
  } else if (((id == kDefaultZone || id == kDefaultOrient || id == kSaveZones ||
               id == kResolution || id == kColorDepth) &&
              selection) ||
             ((id == kFlow || id == kPreserve) && clicked) ||
             (id == kDpi && notification == kNotifyEditChanged)) {
    EnableCustomResolution();
    SetModified();
  } else {
    return CPropertyPage::OnCommand(id, notification);
  }
  return true;
}

// The swatch's colour goes to the type shown until now; the swatch then shows the new type's.
void CZonesPage::OnSettingsTypeChanged() {
  previousType_ = settingsType_;
  // The swatch's colour is stored before the new type's colour replaces it, or the edit would be
  // lost.
  ColorOf(previousType_) = static_cast<int>(swatch_.Color());
  const std::intptr_t chosen = SelectedItemValue(CComboControl(Item(kSettingsFor).Handle()));
  // A selection outside text .. graphic falls back to text, which also keeps kDefaultColors' index
  // in range.
  settingsType_ = chosen >= kSettingsText && chosen <= kSettingsGraphic ? static_cast<int>(chosen)
                                                                        : kSettingsText;
  swatch_.SetColor(static_cast<ColorRef>(ColorOf(settingsType_)));
  swatch_.Redraw();
  ShowControlsForType();
}

void CZonesPage::OnChooseColor() {
  CColorDialog dialog(swatch_.Color(), kColorSolidOnly, this);
  // Cancelling, or choosing the colour already shown, leaves the page unmodified.
  if (dialog.DoModal() != kIdDialogOk || dialog.GetColor() == swatch_.Color()) return;
  swatch_.SetColor(dialog.GetColor());
  swatch_.Redraw();
  SetModified();
}

void CZonesPage::ResetShownType() {
  // Other controls' edits are read first so the UpdateData(false) below keeps them. For the table
  // type, only the colour is reset.
  UpdateData(true);
  swatch_.SetColor(static_cast<ColorRef>(kDefaultColors[settingsType_]));
  if (settingsType_ == kSettingsText) {
    textLayout = 0;
  } else if (settingsType_ == kSettingsGraphic) {
    resSetting = 0;
    customRes = kDefaultDpi;
    colorDepth = 3;
  }
  swatch_.Redraw();
  UpdateData(false);
  ShowControlsForType();
  SetModified();
}

void CZonesPage::ShowControlsForType() {
  for (unsigned id : kLayoutControls) Item(id).Show(settingsType_ == kSettingsText);
  for (unsigned id : kGraphicControls) Item(id).Show(settingsType_ == kSettingsGraphic);
  EnableCustomResolution();
}

void CZonesPage::EnableCustomResolution() {
  // This follows the combo's current selection rather than resSetting, so the enabling changes
  // before any data exchange.
  const bool custom = CComboControl(Item(kResolution).Handle()).Selection() == kCustomResolution;
  for (unsigned id : {kDpi, kDpiSpin}) Item(id).Enable(custom);
}

void CZonesPage::CorrectCustomResolution() {
  CControl dpi = Item(kDpi);
  // An empty or zero entry gives 72. Otherwise the value is held within 12 .. 1200, so "3" becomes
  // 12.
  dpi.SetText(std::to_string(ClampTypedNumber(dpi.Text(), kMinDpi, kMaxDpi, kDefaultDpi)));
}
