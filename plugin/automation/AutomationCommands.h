// The commands of the automation service. Each runs inside a host frame; a host error that reaches
// the frame ends the command and makes the reply 0. The reply says only yes or no, so each refusal
// also leaves its reason on the debugger output, as "COMMAND: REASON".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/automation/AutomationFields.h"

// Runs one execute string (its bytes as received); answers the acknowledgement flag or 0.
std::uintptr_t RunAutomationCommand(std::string_view text);

// The commands, by the table of RunAutomationCommand. Each answers whether the reply acknowledges,
// and gives the reason of a refusal through Refuse.
bool RunSet(CAutomationFields& fields);
bool RunSetEx(CAutomationFields& fields);
bool RunExtract(CAutomationFields& fields);
bool RunOpenPdf(CAutomationFields& fields);
bool RunClosePdf(CAutomationFields& fields);
bool RunCloseAllPdfs(CAutomationFields& fields);
bool RunRemoveAllZones(CAutomationFields& fields);
bool RunGetNumPages(CAutomationFields& fields);
bool RunGetPageCropBox(CAutomationFields& fields);

// Keeps reason as why the running command is refused; answers false, the command's answer.
bool Refuse(std::string reason);
// "no document is open", the refusal of every command that needs one.
bool RefuseNoDocument();
// "the path has 260 characters or more", of a path that does not fit the command's buffer.
bool RefuseLongPath();
// "page P is not a page of the document (0 to LAST)", or that it has none.
bool RefusePage(std::int32_t page, std::int32_t count);

// Forgets the document references "openpdf" took; the service's state ends with the service.
void ForgetOpenedDocuments();

// The waits that give the host time to finish opening or closing, in milliseconds.
constexpr std::uint32_t kOpenCloseWait = 500;
constexpr std::uint32_t kCloseAllWait = 100;
