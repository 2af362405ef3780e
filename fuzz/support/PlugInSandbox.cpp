#include "fuzz/support/PlugInSandbox.h"

#include <sanitizer/lsan_interface.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/hostapi/AcroView.h"
#include "platform/mfc/Dialog.h"
#include "platform/win/FontListing.h"
#include "plugin/automation/DdeServer.h"
#include "plugin/base/AppInfo.h"
#include "plugin/base/DocManager.h"
#include "plugin/base/Messages.h"
#include "plugin/extract/ExtractZones.h"
#include "plugin/zones/StoredZones.h"
#include "plugin/zones/ZoneNames.h"
#include "plugin/zones/ZoneTool.h"
#include "reader/PageContentReader.h"
#include "resources/VeskResources.h"

namespace {

// fontconfig's first load of its configuration leaves a few blocks beyond reach when no font
// cache was there; the load happens here, before the first input, out of the leak checker's sight.
// (A suppression by its stack cannot name fontconfig's function: the library keeps no frame
// pointers, so the stack recorded for a block ends inside it.)
void LoadFontConfigurationUnseen() {
#ifdef VESK_LEAK_CHECKER
  const __lsan::ScopedDisabler unseen;
#endif
  ListFontFiles();
}

}  // namespace

PlugInSandbox::PlugInSandbox(const ScratchFolder& folder) : folder_(folder) {
  LoadFontConfigurationUnseen();
  setenv("TMPDIR", folder_.path().c_str(), 1);
  if (chdir(folder_.path().c_str()) != 0) throw std::runtime_error("no scratch folder");
  SetClockSource(&clock_);
  std::strcpy(gAppInfo.productName, "Vesk");
  MakeZoneNames("Vesk");
  LoadMessages(VeskModule());
  SetDialogResources(VeskModule());
  InstallPageReader();
  InstallExtraction();
  DocManagerConfig config{};
  config.selectionType = AtomOf(gSelServerName.c_str());
  config.multiSelect = true;
  config.hooks[kHookOpened] = {reinterpret_cast<HostProc>(&LoadDocumentZones), nullptr};
  DocManagerInit(gPlugInId, config);
  RegisterZoneTool(gPlugInId);
  CallHost<acroview::RegisterNotification>(kNotifyDocumentWillSave, gPlugInId,
                                           reinterpret_cast<HostProc>(&SaveDocumentZones), nullptr);
  gHostReady = true;
  if (!StartDdeServer()) throw std::runtime_error("no automation service");
  conversation_ = DdeConnect("QRNVESK", "fuzz");
}

PlugInSandbox& PlugInSandbox::Get() {
  static const ScratchFolder folder;
  static PlugInSandbox* sandbox = new PlugInSandbox(folder);
  return *sandbox;
}

void PlugInSandbox::ClearFolder() const {
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
    std::filesystem::remove_all(entry);
}

std::uintptr_t PlugInSandbox::Execute(std::string_view command) {
  return DdeExecute(conversation_, command);
}

void PlugInSandbox::CloseAll() {
  Execute("closeallpdfs;0;qrn;");
  // Every document here was opened by the service, so a document left open is a lost reference.
  if (host().Documents().Count() != 0) abort();
}
