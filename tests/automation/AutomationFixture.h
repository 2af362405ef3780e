// The automation service as a client sees it: the plug-in's parts the commands reach are set up as
// init sets them up (stored zones load with each view), the service is started with one
// conversation, the temporary folder is a scratch one and the waits are recorded instead of slept.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/AnnotSelectionServer.h"
#include "model/PageReading.h"
#include "platform/win/Clock.h"
#include "platform/win/Dde.h"
#include "plugin/automation/AutomationCommands.h"
#include "plugin/automation/AutomationRequest.h"
#include "plugin/automation/DdeServer.h"
#include "plugin/shell/DocManager.h"
#include "plugin/shell/Messages.h"
#include "plugin/automation/ReplyFile.h"
#include "plugin/zones/StoredZones.h"
#include "plugin/zones/ZoneNames.h"
#include "plugin/zones/ZoneTool.h"
#include "reader/PageContentReader.h"
#include "resources/VeskResources.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

inline const std::string kExamples = VESK_TEST_PDF_DIR "/../../examples/";
inline const std::string kPagesPdf = VESK_TEST_PDF_DIR "/pages.pdf";

class AutomationServiceTest : public ::testing::Test {
 protected:
  AutomationServiceTest() {
    if (const char* tmp = std::getenv("TMPDIR")) savedTmp_ = tmp;
    setenv("TMPDIR", folder.path().c_str(), 1);
    SetClockSource(&clock);
    MakeZoneNames("Vesk");
    LoadMessages(VeskModule());
    DocManagerConfig config{};
    config.selectionType = AtomOf(gSelServerName.c_str());
    config.multiSelect = true;
    config.hooks[kHookOpened] = {reinterpret_cast<HostProc>(&LoadDocumentZones), nullptr};
    DocManagerInit(gPlugInId, config);
    // Zones are saved only once a test sets gHostReady.
    CallHost<acroview::RegisterNotification>(kNotifyDocumentWillSave, gPlugInId,
                                             reinterpret_cast<HostProc>(&SaveDocumentZones), nullptr);
    InstallPageReader();
    RegisterZoneTool(gPlugInId);
    EXPECT_TRUE(StartDdeServer());
    conversation = DdeConnect("QRNVESK", "any topic");
    EXPECT_NE(conversation, 0u);
  }
  ~AutomationServiceTest() override {
    DdeDisconnect(conversation);
    StopDdeServer();
    while (AVDoc view = CallHost<acroview::ActiveView>()) CallHost<acroview::CloseView>(view, HostBool{1});
    DocManagerTerm();
    FreeMessages();
    gPageReader = nullptr;
    gAnnotSelectionServer = AnnotSelectionServer{};
    SetClockSource(nullptr);
    if (savedTmp_.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", savedTmp_.c_str(), 1);
  }

  std::uintptr_t Execute(const std::string& command) { return DdeExecute(conversation, command); }
  bool ReplyExists() const { return access(ReplyFilePath().c_str(), F_OK) == 0; }
  std::string Reply() const {
    std::ifstream in(ReplyFilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::size_t Documents() { return test.host().Documents().Count(); }
  std::size_t Views() { return test.host().Views().Count(); }

  ScratchFolder folder;
  TestHost test;
  CManualClock clock;
  DdeConversation conversation = 0;

 private:
  std::string savedTmp_;
};

