// The automation service as a client sees it, on an in-process stand-in host: the plug-in's parts
// the commands reach are set up as init sets them up, the service is started with one conversation,
// the temporary folder is a scratch one and the waits go to the given clock. Tests and benchmarks
// share it.
#pragma once

#include <cstdint>
#include <string>

#include "model/AnnotSelectionServer.h"
#include "model/PageReading.h"
#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/Base.h"
#include "platform/win/Clock.h"
#include "platform/win/Dde.h"
#include "plugin/automation/DdeServer.h"
#include "plugin/base/DocManager.h"
#include "plugin/base/Messages.h"
#include "plugin/zones/StoredZones.h"
#include "plugin/zones/ZoneNames.h"
#include "plugin/zones/ZoneTool.h"
#include "reader/PageContentReader.h"
#include "resources/VeskResources.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestHost.h"

// Whether zones stored in a document load with its view and are saved with it (once gHostReady).
enum class StoredZonesUse { Ignored, LoadedAndSaved };

class CAutomationSession {
 public:
  CAutomationSession(CClockSource* clock, StoredZonesUse storedZones) {
    SetClockSource(clock);
    MakeZoneNames("Vesk");
    LoadMessages(VeskModule());
    DocManagerConfig config{};
    config.selectionType = AtomOf(gSelServerName.c_str());
    config.multiSelect = true;
    const bool stored = storedZones == StoredZonesUse::LoadedAndSaved;
    if (stored) {
      config.hooks[kHookOpened] = {reinterpret_cast<HostProc>(&LoadDocumentZones), nullptr};
    }
    DocManagerInit(gPlugInId, config);
    if (stored) {
      const auto save = reinterpret_cast<HostProc>(&SaveDocumentZones);
      CallHost<acroview::RegisterNotification>(kNotifyDocumentWillSave, gPlugInId, save, nullptr);
    }
    InstallPageReader();
    RegisterZoneTool(gPlugInId);
    if (StartDdeServer()) conversation = DdeConnect("QRNVESK", "any topic");
  }
  ~CAutomationSession() {
    DdeDisconnect(conversation);
    StopDdeServer();
    while (AVDoc view = CallHost<acroview::ActiveView>()) {
      CallHost<acroview::CloseView>(view, HostBool{1});
    }
    DocManagerTerm();
    FreeMessages();
    gPageReader = nullptr;
    gAnnotSelectionServer = AnnotSelectionServer{};
    SetClockSource(nullptr);
  }
  CAutomationSession(const CAutomationSession&) = delete;
  CAutomationSession& operator=(const CAutomationSession&) = delete;

  // The reply of the service (DDE_FACK or 0).
  std::uintptr_t Execute(const std::string& command) { return DdeExecute(conversation, command); }

  ScratchFolder folder;
  EnvScope temp{"TMPDIR", folder.path().string()};  // reply files stay in the scratch folder
  TestHost host;
  DdeConversation conversation = 0;  // 0 when the service did not start or refused the client
};
