/*
 * Sends one automation execute string to its command, chosen by the word before the first ";", and
 * turns the outcome into the DDE reply. Each run first removes the old reply file and resets the
 * status, even for a word no command knows. Refusal helpers store their reason in gRefusal. The
 * dispatcher clears it before the command runs and, after a refusal or a host error, prints it
 * with the command's word. Unknown words are acknowledged without running anything.
 */
#include "plugin/automation/AutomationCommands.h"

#include <array>
#include <utility>

#include "platform/hostapi/ErrorReason.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/win/Dde.h"
#include "platform/win/DebugOutput.h"
#include "plugin/automation/ReplyFile.h"
#include "plugin/extract/AutomationRequest.h"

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

std::string gRefusal;  // why the running command is refused

}  // namespace

bool Refuse(std::string reason) {
  gRefusal = std::move(reason);
  return false;
}

bool RefuseNoDocument() { return Refuse("no document is open"); }

bool RefusePage(std::int32_t page, std::int32_t count) {
  if (count <= 0) return Refuse("the document has no pages");
  // Page 5 of a 3-page document gives "page 5 is not a page of the document (0 to 2)".
  return Refuse("page " + std::to_string(page) + " is not a page of the document (0 to " +
                std::to_string(count - 1) + ")");
}

bool RefuseLongPath() {
  return Refuse("the path has " + std::to_string(kPathBufferSize) + " characters or more");
}

std::uintptr_t RunAutomationCommand(std::string_view text) {
  RemoveReplyFile();
  gAutomationStatus = kAutomationDone;
  CAutomationFields fields(text);
  const Command* command = nullptr;
  for (const Command& c : kCommands) {
    // Every entry is compared, so the last match wins; a text without ";" matches none.
    if (fields.HasCommand() && fields.Command() == c.word) command = &c;
  }
  // Unknown commands keep their acknowledgement: clients may send them and rely on it.
  if (command == nullptr) return kDdeAck;
  bool acknowledged = false;
  gRefusal.clear();
  // A host error that escapes the command replaces any stored refusal text with the host's reason,
  // and the reply is 0.
  if (const auto error = RunGuarded([&] { acknowledged = command->run(fields); })) {
    gRefusal = "failed: " + HostErrorReason(*error);
  } else if (acknowledged) {
    return kDdeAck;
  }
  // Reached on a refusal or a host error; a command that answers false without calling Refuse
  // prints an empty reason, since gRefusal was cleared above.
  OutputDebugText(std::string(command->word) + ": " + gRefusal);
  return 0;
}
