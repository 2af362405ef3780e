/*
 * Runs the automation's DDE service. StartDdeServer opens an instance and registers the service
 * name. StopDdeServer undoes both and forgets the documents opened through the service, and the
 * callback passes each execute transaction to RunAutomationCommand. Start and stop share the three
 * globals. Stop acts only while gDdeRegistered is 1, so after a failed start it does nothing.
 */
#include "plugin/automation/DdeServer.h"

#include <string>

#include "plugin/automation/AutomationCommands.h"

std::uint32_t gDdeInstance = 0;
DdeString gDdeService = nullptr;
std::uint8_t gDdeRegistered = 0;

namespace {

constexpr const char* kServiceName = "QRNVESK";

}  // namespace

bool StartDdeServer() {
  // Zeroed first, because the open call fills the instance id through its reference.
  gDdeInstance = 0;
  if (!DdeOpenInstance(gDdeInstance, &DdeServerCallback, 0)) {
    gDdeRegistered = 0;
    return false;
  }
  gDdeService = DdeMakeString(gDdeInstance, kServiceName, kDdeCodePageAnsi);
  if (gDdeService != nullptr &&
      DdeNameService(gDdeInstance, gDdeService, DdeNameAction::Register)) {
    gDdeRegistered = 1;
    return true;
  }
  if (gDdeService != nullptr) DdeFreeString(gDdeInstance, gDdeService);
  gDdeService = nullptr;
  DdeCloseInstance(gDdeInstance);
  gDdeInstance = 0;
  gDdeRegistered = 0;
  return false;
}

bool StopDdeServer() {
  if (gDdeRegistered != 1) return true;
  // Cleared before the calls, so a step that fails does not make a later stop repeat them.
  gDdeRegistered = 0;
  const bool unregistered = DdeNameService(gDdeInstance, gDdeService, DdeNameAction::Unregister);
  const bool freed = DdeFreeString(gDdeInstance, gDdeService);
  const bool ended = DdeCloseInstance(gDdeInstance);
  gDdeService = nullptr;
  gDdeInstance = 0;
  ForgetOpenedDocuments();
  return unregistered && freed && ended;
}

std::uintptr_t DdeServerCallback(unsigned type, unsigned, DdeConversation, DdeString, DdeString,
                                 DdeData data, std::uintptr_t, std::uintptr_t) {
  // A connect answered 1 accepts every conversation; each transaction type other than execute gets
  // 0.
  if (type == kDdeConnect) return 1;
  if (type != kDdeExecute) return 0;
  // The data need not end in a zero byte: the command is copied by its length.
  std::uint32_t size = 0;
  const std::uint8_t* bytes = DdeAccessData(data, &size);
  if (bytes == nullptr) return 0;
  const std::string command(reinterpret_cast<const char*>(bytes), size);
  DdeUnaccessData(data);
  return RunAutomationCommand(command);
}
