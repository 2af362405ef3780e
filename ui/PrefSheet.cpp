/*
 * Builds the preference sheet from one PreferenceValues record. Each page copies what it needs,
 * and given_ keeps the whole record. Values lays the pages' current members over that record, so
 * fields no page edits, such as installedFonts, pass through unchanged. Apply and StorePreferences
 * hand the merged record to the store procedure. The context-help object serves the caption
 * button, right clicks and F1.
 */
#include "ui/PrefSheet.h"

#include "platform/win/WindowSystem.h"

CPrefSheet::CPrefSheet(std::string_view title, CWindow* parent, unsigned firstPage,
                       const PreferenceValues& values, PreferenceStore store)
    : CPropertySheet(title, parent, firstPage),
      general_(values),
      zones_(values),
      rtfExport_(values),
      asciiExport_(values),
      help_(this),
      given_(values),
      store_(std::move(store)) {
  // The tabs appear in this order: General, Zones, RTF Export, Plain Text Export.
  AddPage(&general_);
  AddPage(&zones_);
  AddPage(&rtfExport_);
  AddPage(&asciiExport_);
}

PreferenceValues CPrefSheet::Values() const {
  // Starts from the given record, so fields missing from the assignments below keep their given
  // values.
  PreferenceValues values = given_;
  values.outputDir = general_.outputDir.empty() ? "\\" : general_.outputDir;
  values.language = general_.language;
  values.showSplash = general_.showSplash;
  values.highlightText = general_.highlightText;
  values.confirmContinuousZones = general_.confirmContinuousZones;
  values.defaultZone = zones_.defaultZone;
  values.defaultOrient = zones_.defaultOrient;
  values.saveZones = zones_.saveZones;
  values.textColor = zones_.textColor;
  values.textLayout = zones_.textLayout;
  values.tableColor = zones_.tableColor;
  values.graphicColor = zones_.graphicColor;
  values.resSetting = zones_.resSetting;
  values.customRes = zones_.customRes;
  values.colorDepth = zones_.colorDepth;
  values.charFormat = rtfExport_.CharFormat();
  values.paraFormat = rtfExport_.ParaFormat();
  values.fontMap = rtfExport_.FontMap();
  values.wrap = asciiExport_.wrap;
  values.wrapWidth = asciiExport_.wrapWidth;
  values.tableDelimiter = asciiExport_.tableDelimiter;
  values.tableQualifier = asciiExport_.tableQualifier;
  values.superQualifier = asciiExport_.superQualifier;
  values.spaceBeforeSuper = asciiExport_.spaceBeforeSuper;
  values.images = asciiExport_.images;
  values.imageSubText = asciiExport_.imageSubText;
  return values;
}

void CPrefSheet::StorePreferences() {
  // Without a store procedure, nothing is stored.
  if (store_) store_(Values());
}

int CPrefSheet::OnCreate() {
  ModifyStyleEx(0, kExStyleContextHelp);
  return CPropertySheet::OnCreate();
}

// Apply: the pages take their controls' values, then the sheet stores them and every page is
// unmodified again.
bool CPrefSheet::OnCommand(unsigned id, unsigned notification) {
  // The caption's What's This button shows the tip that OnContextMenu last offered.
  if (id == CContextHelp::kWhatsThis) {
    help_.ShowOfferedTip();
    return true;
  }
  if (id != kIdApplyNow || notification != kNotifyClicked)
    return CPropertySheet::OnCommand(id, notification);
  // If ApplyPages fails, nothing is stored and every page stays modified.
  if (!ApplyPages()) return true;
  StorePreferences();
  for (int i = 0; i < PageCount(); ++i) Page(i)->SetModified(false);
  return true;
}

// A right click on a control of a page offers its tip; one on the sheet itself does nothing.
void CPrefSheet::OnContextMenu(WindowHandle window, ScreenPoint at) {
  const WindowRecord* clicked = FindWindowRecord(window);
  // An unknown handle, or a window outside the sheet, offers nothing either.
  if (clicked == nullptr || window == Handle() || !IsWindowWithin(Handle(), window)) return;
  help_.OfferTip(Handle(), clicked->id, at);
}

bool CPrefSheet::OnHelpInfo(const HelpInfo& info) {
  help_.ShowTip(info.controlId, info.mousePos);
  // The tip is shown, and the base class still receives the request and gives the result.
  return CPropertySheet::OnHelpInfo(info);
}
