#include "plugin/AboutCommand.h"

#include "platform/win/FileVersionInfo.h"
#include "plugin/AppInfo.h"
#include "plugin/CommandProcs.h"
#include "plugin/PlugInGlobals.h"
#include "resources/VeskResources.h"
#include "ui/AboutProductDlg.h"

void InstallAboutBox() {
  RegisterModuleFile(gModulePath, VeskModule());
  gShowAboutBox = &RunAboutBox;
}

void RunAboutBox() {
  CAboutProductDlg about;
  about.ReadVersionInfo(gModulePath);
  about.productName = gAppInfo.productName;
  about.version = gAppInfo.versionText;
  about.DoModal();
}
