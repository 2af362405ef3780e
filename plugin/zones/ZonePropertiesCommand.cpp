/*
 * Runs the zone properties dialog for one zone. The zone's stored keys and the current preference
 * values go into the dialog's input along with the zone rectangle, the crop box and the
 * resolution. The chosen keys are copied out only when the dialog ends with OK.
 * InstallZonePropertiesDialog points the global hook at this runner.
 */
#include "plugin/zones/ZonePropertiesCommand.h"

#include "model/ZoneKeys.h"
#include "plugin/base/Messages.h"
#include "plugin/base/Preferences.h"
#include "ui/ZonePropertiesDlg.h"

namespace {

// Aggregate initialisation fills ZoneProperties' fields in declaration order, so reordering either
// list changes which key lands in which field.
ZoneProperties ZoneKeysOf(const CZoneAnnot& zone) {
  return {GetZoneKey(zone, kKeyZoneType),       GetZoneKey(zone, kKeyVertical),
          GetZoneKey(zone, kKeyUsePreferences), GetZoneKey(zone, kKeyTextLayout),
          GetZoneKey(zone, kKeyResolution),     GetZoneKey(zone, kKeyCustomRes),
          GetZoneKey(zone, kKeyColorDepth)};
}

ZoneProperties PreferenceSettings() {
  // Same field order as ZoneKeysOf: zone type and vertical are 0, use-preferences is 1, and the
  // rest come from gPrefs.
  return {0, 0, 1, gPrefs.TextLayout, gPrefs.ResSetting, gPrefs.CustomRes, gPrefs.ColorDepth};
}

}  // namespace

void InstallZonePropertiesDialog() { gZonePropertiesDialog = &RunZonePropertiesDialog; }

bool RunZonePropertiesDialog(CZoneAnnot* zone, std::int32_t pixelsPerInch, const FixedRect& cropBox,
                             WindowHandle parent, ZoneProperties* out) {
  FixedRect rect{};
  zone->GetRect(&rect);
  CZonePropertiesDlg dialog({ZoneKeysOf(*zone), PreferenceSettings(), rect, cropBox, pixelsPerInch},
                            parent);
  const std::intptr_t result = dialog.RunModal();
  // The window failure is reported before the result is checked, so it is shown even when the
  // dialog was cancelled; *out is written only on OK.
  if (dialog.HostWindowFailed()) ReportZoneError(kSitePropertiesWindow);
  if (result != kIdDialogOk) return false;
  *out = dialog.Chosen();
  return true;
}
