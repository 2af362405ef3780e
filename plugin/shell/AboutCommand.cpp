/*
 * Shows the About command's two dialogs in turn. The splash picture comes first, then the About
 * box filled with the module's version data, the product name and the version text.
 */
#include "plugin/shell/AboutCommand.h"

#include "platform/win/FileVersionInfo.h"
#include "plugin/base/AppInfo.h"
#include "plugin/base/PlugInGlobals.h"
#include "plugin/shell/CommandProcs.h"
#include "plugin/shell/PlugInPaths.h"
#include "resources/VeskResources.h"
#include "ui/AboutProductDlg.h"
#include "ui/SplashDlg.h"

void InstallAboutBox() {
  RegisterModuleFile(gModulePath, VeskModule());
  gShowAboutBox = &RunAboutBox;
}

void RunAboutBox() {
  CSplashDlg splash(InstallFile(gInstallFolder, "setup.bmp"));
  CAboutProductDlg about;
  about.ReadVersionInfo(gModulePath);
  about.productName = gAppInfo.productName;
  about.version = gAppInfo.versionText;
  // Both dialogs are modal, so the splash is closed before the About box opens.
  splash.DoModal();
  about.DoModal();
}
