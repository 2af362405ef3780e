#include "plugin/automation/AutomationCommands.h"

#include <array>

#include "platform/hostapi/HostFrame.h"
#include "platform/win/Dde.h"
#include "plugin/automation/AutomationRequest.h"
#include "plugin/automation/ReplyFile.h"

namespace {

struct Command {
  std::string_view word;
  bool (*run)(CAutomationFields& fields);
};

constexpr std::array kCommands{
    Command{"set", &RunSet},
    Command{"setex", &RunSetEx},
    Command{"extract", &RunExtract},
    Command{"openpdf", &RunOpenPdf},
    Command{"closepdf", &RunClosePdf},
    Command{"closeallpdfs", &RunCloseAllPdfs},
    Command{"removeallzones", &RunRemoveAllZones},
    Command{"getnumpages", &RunGetNumPages},
    Command{"getpagecropbox", &RunGetPageCropBox},
};

}  // namespace

std::uintptr_t RunAutomationCommand(std::string_view text) {
  RemoveReplyFile();
  gAutomationStatus = kAutomationDone;
  CAutomationFields fields(text);
  const Command* command = nullptr;
  for (const Command& c : kCommands) {
    if (fields.HasCommand() && fields.Command() == c.word) command = &c;
  }
  // Unknown commands keep their acknowledgement: clients may send them and rely on it.
  if (command == nullptr) return kDdeAck;
  bool acknowledged = false;
  if (RunGuarded([&] { acknowledged = command->run(fields); })) return 0;
  return acknowledged ? kDdeAck : 0;
}
