// The plug-in's parts that documents and the automation service reach, set up over an in-process
// host as init sets them up. A scratch folder is the working folder and the temporary folder, so
// the relative paths of commands land there; waits are counted, never slept.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/Clock.h"
#include "platform/win/Dde.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestHost.h"

class PlugInSandbox {
 public:
  explicit PlugInSandbox(const ScratchFolder& folder);
  PlugInSandbox(const PlugInSandbox&) = delete;
  PlugInSandbox& operator=(const PlugInSandbox&) = delete;

  // The one sandbox of the process; never destroyed, as fuzzing ends by exiting (its folder is
  // removed then).
  static PlugInSandbox& Get();

  const ScratchFolder& Folder() const { return folder_; }
  Host& host() { return test_.host(); }
  DdeConversation Conversation() const { return conversation_; }
  // Empties the scratch folder of what an earlier input left.
  void ClearFolder() const;
  std::uintptr_t Execute(std::string_view command);
  // Closes every view and document, so no input meets the state an earlier one left.
  void CloseAll();

 private:
  const ScratchFolder& folder_;
  TestHost test_;
  CManualClock clock_;
  DdeConversation conversation_ = 0;
};
