/*
 * Implements the procedures the host calls to test and run the plug-in's menu and toolbar
 * commands. Every test goes through Guarded, which answers false after unload or when the test
 * raises, so no host exception crosses back. The enabled tests share CopyableActiveView, which
 * needs an active view whose document has the copy permission bit. The command procedures check
 * gPlugInUnloaded first, then hand off to extraction, the zoning tool, the shell or the seam
 * pointers gShowAboutBox and gShowPreferences.
 */
#include "plugin/shell/CommandProcs.h"

#include <cstdio>
#include <string>

#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/win/ShellOpen.h"
#include "plugin/base/AppInfo.h"
#include "plugin/base/Messages.h"
#include "plugin/base/PlugInGlobals.h"
#include "plugin/extract/ExtractZones.h"
#include "plugin/shell/PlugInPaths.h"
#include "plugin/zones/StoredZones.h"
#include "plugin/zones/ZoneNames.h"
#include "plugin/zones/ZoneSelection.h"
#include "plugin/zones/ZoneTool.h"
#include "ui/PreferencesCommand.h"

// Null until the About dialog installs it; ShowAboutBox does nothing while it stays null.
void (*gShowAboutBox)() = nullptr;

namespace {

constexpr std::int32_t kPermitCopy = 0x10;

// The active view when its document allows copying; null otherwise.
AVDoc CopyableActiveView() {
  const AVDoc view = CallHost<acroview::ActiveView>();
  if (view == nullptr) return nullptr;
  const DocHandle doc = CallHost<acroview::ViewDocument>(view);
  if (doc == nullptr) return nullptr;
  // Example: permissions 0x14 masked with 0x10 give 0x10, so the view is returned; permissions
  // 0x04 give 0 and null.
  return (CallHost<pdmodel::Permissions>(doc) & kPermitCopy) != 0 ? view : nullptr;
}

// Runs a test inside a frame: a raise answers false, as the host never sees one.
template <class Test>
HostBool Guarded(Test&& test) {
  if (gPlugInUnloaded) return 0;
  HostBool answer = 0;
  // A non-empty result means the test raised, so its answer is dropped and false is returned.
  if (RunGuarded([&] { answer = test(); })) return 0;
  return answer;
}

}  // namespace

HostBool IsZoneToolEnabled(void*) {
  return Guarded([] { return HostBool{CopyableActiveView() != nullptr}; });
}

HostBool IsExtractAllEnabled(void* clientData) { return IsZoneToolEnabled(clientData); }

HostBool IsZoneCommandEnabled(void*) {
  return Guarded([] {
    const AVDoc view = CopyableActiveView();
    if (view == nullptr) return HostBool{0};
    std::int32_t count = 0;
    CZoneAnnot** zones = GetSelectedZones(view, &count);
    // The selection array is freed through the host allocator; only the count is used.
    if (zones != nullptr) CallHost<acrosupport::Free>(zones);
    return HostBool{count > 0};
  });
}

HostBool IsZoneToolActive(void*) {
  return Guarded([] { return HostBool{ZoneToolIsActive()}; });
}

void ActivateZoneTool(void*) {
  if (gPlugInUnloaded) return;
  RunGuarded([] { CallHost<acroview::SetActiveTool>(&gZoneTool, HostBool{1}); });
}

void ExtractZonesCommand(void* clientData) {
  // The command id travels as the pointer value of the client data and is narrowed back here.
  if (!gPlugInUnloaded)
    ExtractZones(static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(clientData)));
}

void ShowOnlineGuide(void*) {
  if (gPlugInUnloaded) return;
  constexpr std::size_t kMaxPath = 255;
  const std::string path = InstallFile(gHelpFolder, "OnlineGuide.chm");
  bool present = false;
  // The file is probed with fopen before it goes to the shell, so a missing guide shows the
  // message instead; a path over 255 characters counts as missing.
  if (!path.empty() && path.size() <= kMaxPath) {
    if (std::FILE* file = std::fopen(path.c_str(), "r")) {
      std::fclose(file);
      present = true;
    }
  }
  RunGuarded([&] {
    if (present) {
      ShellOpen("open", path, kShowDefault);
    } else {
      ShowMessage(kSeverityInformation, kMsgNoHelpFile, gAppInfo.productName);
    }
  });
}

void ShowAboutBox(void*) {
  if (!gPlugInUnloaded && gShowAboutBox != nullptr) gShowAboutBox();
}

void ShowPreferences(void* clientData) {
  if (!gPlugInUnloaded && gShowPreferences != nullptr) gShowPreferences(clientData);
}

void OnHostReady(void*) {
  if (!gPlugInUnloaded) gHostReady = true;
}
