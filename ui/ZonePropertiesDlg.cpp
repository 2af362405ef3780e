/*
 * Computes the zone's page percentages, the corrected custom resolution and the estimated rendered
 * image size. It also runs the dialog over a working copy of the zone's keys. When "use
 * preferences" is set, the four settings shown come from the preference values. UpdateControls
 * reads the controls back, shows and enables them by zone type and resolution, writes fixed dpi
 * text, and refreshes the size estimate. The host window object lives from OnCreate until RunModal
 * returns.
 */
#include "ui/ZonePropertiesDlg.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "filters/ZoneBitmap.h"
#include "model/ZoneKeys.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/win/WindowSystem.h"
#include "ui/ComboItems.h"
#include "ui/TypedNumber.h"

namespace {

constexpr unsigned kZoneType = 1103, kTypeIcon = 1104, kVertical = 1107, kUsePreferences = 1106;
constexpr unsigned kFlow = 1102, kPreserve = 1100, kLayoutBox = 1111, kNoTableProperties = 1110;
constexpr unsigned kResolution = 1114, kColorDepth = 1116, kDpi = 1119, kDpiSpin = 1120;
constexpr unsigned kPixelSize = 1121, kFileSize = 1109;
constexpr unsigned kLeft = 1685, kRight = 1686, kTop = 1687, kBottom = 1688;
constexpr unsigned kGraphicOnly[] = {1113, 1114, 1115, 1116, 1118, 1119,
                                     1120, 1121, 1108, 1109, 1112};
constexpr unsigned kTypeNames = 32860;  // "Text", "Table", "Graphic"
constexpr unsigned kTypeIcons[] = {144, 145, 148};
constexpr int kMinDpi = 12, kMaxDpi = 1200;

// On overflow, the signs of the factors pick the limit: INT64_MAX x 2 gives INT64_MAX, and
// -INT64_MAX x 2 gives INT64_MIN.
std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
}

std::int64_t PixelsOf(std::int64_t dpi, double inches) {
  const double pixels = std::trunc(static_cast<double>(dpi) * inches + 0.5);
  if (!(pixels < 9.2e18)) return pixels > 0 ? INT64_MAX : 0;
  return pixels < -9.2e18 ? INT64_MIN : static_cast<std::int64_t>(pixels);
}

// Fixed values are points scaled by kFixedOne, and 72 points make an inch: 144 points give 2.0.
// fabs makes the order of the two edges irrelevant.
double InchesBetween(Fixed a, Fixed b) {
  return std::fabs((static_cast<double>(b) - a) / kFixedOne) / 72.0;
}

// snprintf cuts longer output at 63 characters and always terminates the buffer.
std::string Formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::optional<double> PercentOfEdge(Fixed value, Fixed edge) {
  if (edge == 0) return std::nullopt;
  // For example, a value of 306 pt on an edge of 612 pt gives 50.0.
  return 100.0 * (static_cast<double>(value) / kFixedOne) / (static_cast<double>(edge) / kFixedOne);
}

int CorrectCustomResolution(std::string_view typed, int pixelsPerInch) {
  return ClampTypedNumber(typed, kMinDpi, kMaxDpi, pixelsPerInch);
}

ZoneImageSize EstimateZoneImage(std::int64_t dpi, double widthInches, double heightInches,
                                int colorDepth) {
  const std::int64_t width = PixelsOf(dpi, widthInches);
  const std::int64_t height = PixelsOf(dpi, heightInches);
  // An unknown depth gives 0 bits, which makes both the byte count and the kilobytes 0.
  const int bits =
      colorDepth >= DEPTH_1 && colorDepth <= DEPTH_24 ? ZoneBitsPerPixel(colorDepth) : 0;
  // Rows of whole 32-pixel groups: 32 x bits bits, that is 4 x bits bytes, per group.
  const std::int64_t groups = width / 32 + (width % 32 > 0 ? 1 : 0);
  // For example, 100 px wide at 8 bits needs 4 groups, so 4 x 8 x 4 = 128 bytes per row. At 50
  // rows that is 6400 bytes, rounded up to 7 KB.
  const std::int64_t bytes = SaturatingProduct(SaturatingProduct(4 * bits, groups), height);
  // Near the top of the range, adding 1023 would overflow, so the result is pinned at INT64_MAX /
  // 1024.
  const std::int64_t kilobytes =
      bytes > INT64_MAX - 1023 ? INT64_MAX / 1024 : (bytes + 1023) / 1024;
  return {width, height, kilobytes};
}

CZonePropertiesDlg::CZonePropertiesDlg(const ZonePropertiesInput& input, WindowHandle parent)
    : CContextHelpDlg(kTemplateId, parent),
      input_(input),
      values_(input.zone),
      widthInches_(InchesBetween(input.zoneRect.left, input.zoneRect.right)),
      heightInches_(InchesBetween(input.zoneRect.bottom, input.zoneRect.top)) {
  // values_ starts as the zone's own keys. With usePreferences set, the layout, resolution, custom
  // dpi and colour depth are taken from the preferences instead.
  TakeSettingsFrom(values_.usePreferences != 0 ? input.preferences : input.zone);
}

std::intptr_t CZonePropertiesDlg::RunModal() {
  const std::intptr_t result = DoModal();
  // Destroying the host window object here is what ends the host's modal state once the run is
  // over.
  hostWindow_.reset();
  return result;
}

ZoneProperties CZonePropertiesDlg::Chosen() const {
  ZoneProperties chosen = values_;
  // A negative type read back from the combo keeps the zone's own type.
  if (chosen.zoneType < 0) chosen.zoneType = input_.zone.zoneType;
  return chosen;
}

// The host window object is made before the controls are set up; without it there is no dialog.
int CZonePropertiesDlg::OnCreate() {
  // Returning 0 lets creation continue. Returning -1 aborts the window, and the flag tells the
  // caller why.
  if (!RunGuarded([&] { hostWindow_.emplace(gPlugInId, Handle()); })) return 0;
  hostWindowFailed_ = true;
  return -1;
}

bool CZonePropertiesDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  // The labels' existing text is appended to, so this runs only once, at initialisation.
  ShowPercentages();
  CSpinControl(Item(kDpiSpin).Handle()).SetRange(kMinDpi, kMaxDpi);
  CComboControl types(Item(kZoneType).Handle());
  for (int type = ZONE_TEXT; type <= ZONE_GRAPHIC; ++type)
    AddStringItem(types, kTypeNames + type, type);
  // The values are pushed into the controls first, because UpdateControls begins by reading them
  // back.
  UpdateData(false);
  UpdateControls();
  SetFocusWindow(Item(kIdDialogOk).Handle());
  ReleaseCaptureWindow();
  // Returns false because focus has already been put on OK.
  return false;
}

void CZonePropertiesDlg::DoDataExchange(CDataExchange& dx) {
  CComboControl types(Item(kZoneType).Handle());
  if (dx.SaveAndValidate()) {
    CControl dpi = Item(kDpi);
    // The edit's text is corrected before ExchangeInt reads it below, so customRes is always 12 ..
    // 1200 or the view's pixels per inch. For example, "5000" becomes 1200 and "" becomes the
    // view's value.
    dpi.SetText(std::to_string(CorrectCustomResolution(dpi.Text(), input_.pixelsPerInch)));
    values_.zoneType = static_cast<std::int32_t>(SelectedItemValue(types));
  } else {
    SelectItemValue(types, values_.zoneType);
  }
  ExchangeCheck(dx, kVertical, values_.vertical);
  ExchangeCheck(dx, kUsePreferences, values_.usePreferences);
  ExchangeComboIndex(dx, kResolution, values_.resolution);
  ExchangeComboIndex(dx, kColorDepth, values_.colorDepth);
  ExchangeRadio(dx, kFlow, values_.textLayout);
  ExchangeInt(dx, kDpi, values_.customRes);
}

bool CZonePropertiesDlg::OnCommand(unsigned id, unsigned notification) {
  const bool selection = notification == kNotifySelectionChanged;
  if ((id == kZoneType || id == kResolution || id == kColorDepth) && selection) {
    UpdateControls();
  } else if (id == kDpi && notification == kNotifyKillFocus) {
    UpdateControls();
  } else if (id == kDpi && notification == kNotifyEditChanged) {
    UpdateSizeEstimate();
  } else if (id == kUsePreferences && notification == kNotifyClicked) {
    OnUsePreferences();
  } else {
    return CContextHelpDlg::OnCommand(id, notification);
  }
  return true;
}

void CZonePropertiesDlg::TakeSettingsFrom(const ZoneProperties& source) {
  values_.textLayout = source.textLayout;
  values_.resolution = source.resolution;
  values_.customRes = source.customRes;
  values_.colorDepth = source.colorDepth;
}

// Percentages of the crop box's right and top coordinates; a label stays as it is for an edge at 0.
void CZonePropertiesDlg::ShowPercentages() {
  const FixedRect& zone = input_.zoneRect;
  const FixedRect& crop = input_.cropBox;
  const std::pair<unsigned, std::optional<double>> texts[] = {
      {kLeft, PercentOfEdge(zone.left, crop.right)},
      {kRight, PercentOfEdge(zone.right, crop.right)},
      {kTop, PercentOfEdge(zone.top, crop.top)},
      {kBottom, PercentOfEdge(zone.bottom, crop.top)},
  };
  for (const auto& [id, percent] : texts) {
    CControl label = Item(id);
    if (percent) label.SetText(label.Text() + Formatted(" %.2f", *percent));
  }
}

void CZonePropertiesDlg::UpdateControls() {
  UpdateData(true);
  const int type = values_.zoneType;
  // The type is checked before it indexes kTypeIcons, and an unknown type clears the icon.
  CStaticControl(Item(kTypeIcon).Handle()).SetIcon(IsZoneType(type) ? kTypeIcons[type] : 0);
  Item(kVertical).Enable(type != ZONE_GRAPHIC);
  ShowControlsByType();
  const bool own = values_.usePreferences == 0;
  for (unsigned id : {kFlow, kPreserve, kResolution, kColorDepth}) Item(id).Enable(own);
  for (unsigned id : {kDpi, kDpiSpin}) Item(id).Enable(own && values_.resolution == RES_CUSTOM);
  static constexpr const char* kFixedDpi[] = {nullptr, "100", "200", "300"};
  // The zoom setting shows the view's pixels per inch, and the fixed settings show their dpi. Any
  // other setting leaves the typed text as it is.
  if (values_.resolution == RES_ZOOM) {
    Item(kDpi).SetText(std::to_string(input_.pixelsPerInch));
  } else if (values_.resolution >= RES_100 && values_.resolution <= RES_300) {
    Item(kDpi).SetText(kFixedDpi[values_.resolution]);
  }
  UpdateSizeEstimate();
}

void CZonePropertiesDlg::ShowControlsByType() {
  const int type = values_.zoneType;
  for (unsigned id : {kLayoutBox, kFlow, kPreserve}) Item(id).Show(type == ZONE_TEXT);
  Item(kNoTableProperties).Show(type == ZONE_TABLE);
  for (unsigned id : kGraphicOnly) Item(id).Show(type == ZONE_GRAPHIC);
}

void CZonePropertiesDlg::UpdateSizeEstimate() {
  // The estimate reads the edit's text and the combo's selection directly, so it follows typing
  // before anything is validated.
  const int dpi = ReadTypedNumber(Item(kDpi).Text());
  const int depth = CComboControl(Item(kColorDepth).Handle()).Selection();
  const ZoneImageSize size = EstimateZoneImage(dpi, widthInches_, heightInches_, depth);
  Item(kPixelSize).SetText(std::to_string(size.width) + " x " + std::to_string(size.height));
  Item(kFileSize).SetText(std::to_string(size.kilobytes) + " KB");
}

// Only the four settings change: what else the user changed (Vertical) is read first, or showing
// the values again would undo it.
void CZonePropertiesDlg::OnUsePreferences() {
  UpdateData(true);
  TakeSettingsFrom(values_.usePreferences != 0 ? input_.preferences : input_.zone);
  UpdateData(false);
  UpdateControls();
}
