/*
 * Installing registers the module file and points the show hook at RunAboutBox. That shows a
 * splash image from the install folder, then the about dialog with the module's version info and
 * the app's name and version.
 */
#include "plugin/AboutCommand.h"

#include "platform/win/FileVersionInfo.h"
#include "plugin/AppInfo.h"
#include "plugin/CommandProcs.h"
#include "plugin/PlugInGlobals.h"
#include "plugin/PlugInPaths.h"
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
  // Both dialogs are modal, so the about dialog opens only after the splash is closed.
  splash.DoModal();
  about.DoModal();
}
