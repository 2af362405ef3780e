#include "resources/VeskResources.h"

ModuleHandle VeskModule() {
  static const CResourceModule module = [] {
    CResourceModule m;
    AddMessageStrings(m);
    AddBranding(m);
    AddToolbarBitmaps(m);
    AddVersionBlock(m);
    AddExtractAllDialogs(m);
    AddCommandMenus(m);
    AddOutputFormatNames(m);
    AddZonePropertiesDialog(m);
    AddHelpTips(m);
    AddAboutDialogs(m);
    return m;
  }();
  return &module;
}
