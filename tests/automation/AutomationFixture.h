// Tests of the automation service as a client sees it: a session with stored zones (saved once a
// test sets gHostReady) whose waits are recorded instead of slept, and the reply file it writes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win/Clock.h"
#include "plugin/automation/AutomationCommands.h"
#include "plugin/automation/ReplyFile.h"
#include "plugin/extract/AutomationRequest.h"
#include "tests/support/AutomationSession.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

inline const std::string kExamples = VESK_TEST_PDF_DIR "/../../examples/";
inline const std::string kPagesPdf = VESK_TEST_PDF_DIR "/pages.pdf";

class AutomationServiceTest : public ::testing::Test {
 protected:
  AutomationServiceTest() { EXPECT_NE(conversation, 0u) << "the service started and took us"; }

  std::uintptr_t Execute(const std::string& command) { return session.Execute(command); }
  bool ReplyExists() const { return access(ReplyFilePath().c_str(), F_OK) == 0; }
  std::string Reply() const {
    std::ifstream in(ReplyFilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::size_t Documents() { return test.host().Documents().Count(); }
  std::size_t Views() { return test.host().Views().Count(); }

  CManualClock clock;
  CAutomationSession session{&clock, StoredZonesUse::LoadedAndSaved};
  ScratchFolder& folder = session.folder;
  TestHost& test = session.host;
  const DdeConversation conversation = session.conversation;
};
