// The preferences window: a property sheet of the General, Zones, RTF Export and Plain Text Export
// pages, each built from the values given and holding its own copy. Apply, and the caller after OK,
// store the pages' values through the store procedure; pages never shown store what they were
// given. Context help as the dialogs have it, from the sheet's caption button or F1 on a control.
#pragma once

#include <functional>
#include <string_view>

#include "platform/mfc/PropertySheet.h"
#include "ui/ASCIIExportPage.h"
#include "ui/ContextHelp.h"
#include "ui/GeneralPage.h"
#include "ui/PreferenceValues.h"
#include "ui/RTFExportPage.h"
#include "ui/ZonesPage.h"

using PreferenceStore = std::function<void(const PreferenceValues&)>;

class CPrefSheet : public CPropertySheet {
 public:
  CPrefSheet(std::string_view title, CWindow* parent, unsigned firstPage,
             const PreferenceValues& values, PreferenceStore store);

  // The pages' values: an empty output folder becomes "\", the RTF bit sets are rebuilt from the
  // page's boxes.
  PreferenceValues Values() const;
  // Hands Values() to the store procedure.
  void StorePreferences();

  const CHelpTipDlg& Tip() const { return help_.Tip(); }

 protected:
  int OnCreate() override;
  bool OnCommand(unsigned id, unsigned notification) override;
  void OnContextMenu(WindowHandle window, ScreenPoint at) override;
  bool OnHelpInfo(const HelpInfo& info) override;

 private:
  CGeneralPage general_;
  CZonesPage zones_;
  CRTFExportPage rtfExport_;
  CASCIIExportPage asciiExport_;
  CContextHelp help_;
  PreferenceValues given_;
  PreferenceStore store_;
};
