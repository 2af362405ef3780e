/*
 * Runs the plug-in's preference sheet. Installing it puts RunPreferenceSheet behind
 * gShowPreferences. Each run builds a sheet titled from a resource format, seeds it with a
 * snapshot of gPrefs, and gives it a store callback that writes a values snapshot back into
 * gPrefs. PreferenceValuesOf and StorePreferenceValues mirror each other field by field, so a
 * preference added to one must be added to the other. Texts pass through FieldText and CopyText,
 * and the custom font map is rebuilt rather than shared.
 */
#include "plugin/shell/PreferenceSheetCommand.h"

#include <string>

#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/HostFrame.h"
#include "plugin/base/AppInfo.h"
#include "plugin/base/FontList.h"
#include "plugin/base/TextField.h"
#include "plugin/zones/ZoneOutline.h"
#include "resources/VeskResources.h"
#include "ui/PrefSheet.h"
#include "ui/PreferencesCommand.h"

namespace {

constexpr unsigned kTitle = 32921;  // "%s Preferences"

// Reads the format into a 256-byte buffer, then puts the product name in place of its first
// placeholder.
std::string SheetTitle() {
  char format[256];
  LoadResourceString(VeskModule(), kTitle, format, sizeof format);
  return SubstituteFirst(format, gAppInfo.productName);
}

void RedrawActiveView() {
  // Guarded, so a host error while finding or redrawing the view stays inside this call and does
  // not fail the command after the preferences were stored.
  RunGuarded([] {
    const AVDoc view = CallHost<acroview::ActiveView>();
    if (view != nullptr) RedrawShownPage(CallHost<acroview::ViewPageView>(view));
  });
}

}  // namespace

void InstallPreferenceSheet() { gShowPreferences = &RunPreferenceSheet; }

void RunPreferenceSheet(void* /*clientData*/) {
  const auto store = [](const PreferenceValues& values) { StorePreferenceValues(values, gPrefs); };
  CPrefSheet sheet(SheetTitle(), nullptr, 0, PreferenceValuesOf(gPrefs), store);
  // Any result but OK leaves gPrefs as the sheet's own store calls left it.
  if (sheet.DoModal() != kIdDialogOk) return;
  sheet.StorePreferences();
  RedrawActiveView();
}

PreferenceValues PreferenceValuesOf(const Preferences& prefs) {
  PreferenceValues v;
  v.outputDir = FieldText(prefs.OutputDir);
  v.language = prefs.Language;
  v.showSplash = prefs.ShowSplash;
  v.highlightText = prefs.HighlightText;
  v.confirmContinuousZones = prefs.ConfirmContinuousZones;
  v.defaultZone = prefs.DefaultZone;
  v.defaultOrient = prefs.DefaultOrient;
  v.saveZones = prefs.SaveZones;
  v.textColor = prefs.TextColor;
  v.textLayout = prefs.TextLayout;
  v.tableColor = prefs.TableColor;
  v.graphicColor = prefs.GraphicColor;
  v.resSetting = prefs.ResSetting;
  v.customRes = prefs.CustomRes;
  v.colorDepth = prefs.ColorDepth;
  const RTFExportPrefs& rtf = prefs.RTFExport;
  v.charFormat = rtf.CharFormat;
  v.paraFormat = rtf.ParaFormat;
  // The three font-map settings travel as one value; the custom mappings are converted from the
  // stored font list.
  v.fontMap = {rtf.FontMapType, rtf.TrueTypeOnly, CustomMappingsOf(rtf.customFontMap)};
  v.installedFonts = rtf.installedFonts;
  const ASCIIExportPrefs& ascii = prefs.ASCIIExport;
  v.wrap = ascii.Wrap;
  v.wrapWidth = ascii.WrapWidth;
  v.tableDelimiter = ascii.TableDelimiter;
  v.tableQualifier = ascii.TableQualifier;
  v.superQualifier = ascii.SuperQualifier;
  v.spaceBeforeSuper = ascii.SpaceBeforeSuper;
  v.images = ascii.Images;
  v.imageSubText = FieldText(ascii.ImageSubText);
  return v;
}

void StorePreferenceValues(const PreferenceValues& v, Preferences& prefs) {
  CopyText(prefs.OutputDir, v.outputDir);
  prefs.Language = v.language;
  prefs.ShowSplash = v.showSplash;
  prefs.HighlightText = v.highlightText;
  prefs.ConfirmContinuousZones = v.confirmContinuousZones;
  prefs.DefaultZone = v.defaultZone;
  prefs.DefaultOrient = v.defaultOrient;
  prefs.SaveZones = v.saveZones;
  prefs.TextColor = v.textColor;
  prefs.TextLayout = v.textLayout;
  prefs.TableColor = v.tableColor;
  prefs.GraphicColor = v.graphicColor;
  prefs.ResSetting = v.resSetting;
  prefs.CustomRes = v.customRes;
  prefs.ColorDepth = v.colorDepth;
  RTFExportPrefs& rtf = prefs.RTFExport;
  rtf.CharFormat = v.charFormat;
  rtf.ParaFormat = v.paraFormat;
  rtf.FontMapType = v.fontMap.fontMapType;
  rtf.TrueTypeOnly = v.fontMap.trueTypeOnly;
  // The old list is freed before the new one is built from the values, so prefs owns only the
  // fresh copy.
  FreeFontList(rtf.customFontMap);
  rtf.customFontMap = NewFontList(v.fontMap.customMap);
  ASCIIExportPrefs& ascii = prefs.ASCIIExport;
  ascii.Wrap = v.wrap;
  ascii.WrapWidth = v.wrapWidth;
  ascii.TableDelimiter = v.tableDelimiter;
  ascii.TableQualifier = v.tableQualifier;
  ascii.SuperQualifier = v.superQualifier;
  ascii.SpaceBeforeSuper = v.spaceBeforeSuper;
  ascii.Images = v.images;
  CopyText(ascii.ImageSubText, v.imageSubText);
}
