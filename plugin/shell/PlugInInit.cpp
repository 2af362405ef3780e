/*
 * Builds the plug-in's process-wide state when the host calls init. RunInitSteps works in a fixed
 * order: locale, branding, messages and dialog installs, the platform version check, profile key
 * and folders, bitmaps and the work buffer, preferences, word list, zone names, the document
 * manager, menus, toolbar, zoning tool, CMap tables, fonts, notifications and the DDE server. A
 * failing step shows its message and stops the sequence, keeping what was built before it.
 * PlugInInit records the outcome in gInitDone, which unload reads to decide whether to save
 * preferences.
 */
#include <cstring>
#include <new>

#include "layout/WordList.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/mfc/Dialog.h"
#include "platform/win/BitmapResource.h"
#include "platform/win/ModuleFile.h"
#include "platform/win/PlatformVersion.h"
#include "platform/win/Profile.h"
#include "platform/win/RuntimeLocale.h"
#include "plugin/automation/DdeServerSeam.h"
#include "plugin/base/AppInfo.h"
#include "plugin/base/DocManager.h"
#include "plugin/base/Messages.h"
#include "plugin/base/PlugInGlobals.h"
#include "plugin/base/PreferencesStore.h"
#include "plugin/base/WrappedProcs.h"
#include "plugin/extract/ExtractZones.h"
#include "plugin/extract/ZoneDrag.h"
#include "plugin/shell/AboutCommand.h"
#include "plugin/shell/CommandProcs.h"
#include "plugin/shell/PlugInEntry.h"
#include "plugin/shell/PlugInMenus.h"
#include "plugin/shell/PlugInPaths.h"
#include "plugin/shell/PlugInToolbar.h"
#include "plugin/shell/PreferenceSheetCommand.h"
#include "plugin/zones/StoredZones.h"
#include "plugin/zones/ZoneNames.h"
#include "plugin/zones/ZonePropertiesCommand.h"
#include "plugin/zones/ZoneTool.h"
#include "reader/CMapTables.h"
#include "reader/PageContentReader.h"
#include "reader/SystemFontMap.h"
#include "resources/VeskResources.h"
#include "ui/HelpTipDlg.h"

namespace {

constexpr std::uint32_t kWorkBufferSize = 1048576;

void SetLocaleByCodePage() {
  switch (AnsiCodePage()) {
    case 932: SetRuntimeLocale("Japanese_Japan.932"); break;
    case 1252: SetRuntimeLocale("English_United States.1252"); break;
    default: SetRuntimeLocale(""); break;
  }
}

void CopyPath(char (&target)[kPathBufferSize], const std::string& path) {
  // Truncates to kPathBufferSize - 1 characters so the terminator always fits; a longer path is
  // cut, not rejected.
  const std::size_t length = std::min(path.size(), kPathBufferSize - 1);
  std::memcpy(target, path.data(), length);
  target[length] = '\0';
}

void FindFolders() {
  // The address of PlugInInit identifies this module, so the path is that of the plug-in library
  // itself.
  CopyPath(gModulePath, ModuleFileName(reinterpret_cast<const void*>(&PlugInInit)));
  CopyPath(gModuleFolder, ModuleFolderOf(gModulePath));
  ReadInstallFolder(gAppInfo.companyName, gAppInfo.productName, gInstallFolder, kPathBufferSize);
  // The help folder starts as a copy of the whole install folder buffer, terminator included.
  std::memcpy(gHelpFolder, gInstallFolder, kPathBufferSize);
}

void LoadWordList(const char* productName) {
  gWordList = new CWordList;
  const std::string path = InstallFile(gInstallFolder, "english.dic");
  // A missing install folder or dictionary only warns; init goes on without a loaded word list.
  if (path.empty() || gWordList->Load(path.c_str()) == 0) {
    ShowMessage(kSeverityWarning, kMsgEnglishDictionary, productName);
  }
}

void StartDocManager() {
  DocManagerConfig config{};
  config.selectionType = AtomOf(gSelServerName.c_str());
  config.multiSelect = true;
  // When the manager reports an opened document, LoadDocumentZones loads the zones stored in it.
  config.hooks[kHookOpened] = {WrapForHost(&LoadDocumentZones), nullptr};
  DocManagerInit(gPlugInId, config);
}

// A raise inside a step counts as the step failing.
template <class Step>
bool StepSucceeds(Step&& step) {
  bool succeeded = false;
  // False when the lambda raised or when the step itself answered false.
  return !RunGuarded([&] { succeeded = step(); }) && succeeded;
}

bool RunInitSteps() {
  SetLocaleByCodePage();
  // A zero result stops init with no message, since the messages are not loaded yet.
  if (LoadAppInfo(VeskModule(), &gAppInfo) == 0) return false;
  const char* product = gAppInfo.productName;
  LoadMessages(VeskModule());
  SetDialogResources(VeskModule());
  InstallPageReader();
  InstallExtraction();
  InstallZoneDrag();
  InstallZonePropertiesDialog();
  InstallPreferenceSheet();
  SetTipProductName(product);
  // A platform major version below 4 refuses the load, after the message and dialog installs have
  // already run.
  if (GetPlatformVersion().major < 4) {
    ShowMessage(kSeverityInformation, kMsgPlatformVersion, product);
    return false;
  }
  SetProfileKey(gAppInfo.companyName, product);
  FindFolders();
  InstallAboutBox();
  gZoneToolBitmap = LoadBitmapResource(VeskModule(), 141);
  gCopyZoneBitmap = LoadBitmapResource(VeskModule(), 144);
  gExtractZoneBitmap = LoadBitmapResource(VeskModule(), 147);
  gWorkBufferSize = kWorkBufferSize;
  // The nothrow allocation lets a failed 1 MiB request report out of memory instead of raising.
  gWorkBuffer.reset(new (std::nothrow) std::byte[gWorkBufferSize]);
  if (!gWorkBuffer) {
    ShowMessage(kSeverityError, kMsgOutOfMemory, product);
    return false;
  }
  LoadPreferences();
  LoadWordList(product);
  MakeZoneNames(product);
  StartDocManager();
  if (!StepSucceeds([&] {
        // The zone menu is built only after all four single items were made.
        return MakeMenuItems(VeskModule(), product) && MakeZoneMenu(VeskModule(), product);
      })) {
    ShowMessage(kSeverityError, kMsgMenubarError, product);
    return false;
  }
  if (!StepSucceeds([&] { return MakeToolbarButtons(VeskModule(), product); })) {
    ShowMessage(kSeverityError, kMsgToolbarError, product);
    return false;
  }
  RegisterZoneTool(gPlugInId);
  char cmapFolder[kPathBufferSize];
  // When the module path has no "ACROBAT/" part, the CMap tables are not initialized and init
  // still succeeds.
  if (MakeCMapFolder(gModuleFolder, cmapFolder, sizeof cmapFolder)) InitCMapTables(cmapFolder);
  gSystemFontMap.EnumerateFonts(true);
  // Notification 0 sets gHostReady through OnHostReady, and each document save stores the zones
  // through SaveDocumentZones.
  CallHost<acroview::RegisterNotification>(0, gPlugInId, WrapForHost(&OnHostReady), nullptr);
  CallHost<acroview::RegisterNotification>(kNotifyDocumentWillSave, gPlugInId,
                                           WrapForHost(&SaveDocumentZones), nullptr);
  if (gStartDdeServer != nullptr) gStartDdeServer();
  return true;
}

}  // namespace

HostBool PlugInInit() {
  gInitDone = 0;
  gPlugInUnloaded = false;  // the library may stay mapped from an earlier load
  bool done = false;
  const std::optional<ErrorCode> raised = RunGuarded([&] { done = RunInitSteps(); });
  // A false from the steps and a raise both leave gInitDone at 0.
  gInitDone = (done && !raised) ? 1 : 0;
  return gInitDone;
}
