// The commands of the automation service. Each runs inside a host frame; a host error that reaches
// the frame ends the command and makes the reply 0.
#pragma once

#include <cstdint>
#include <string_view>

#include "plugin/automation/AutomationFields.h"

// Runs one execute string (its bytes as received); answers the acknowledgement flag or 0.
std::uintptr_t RunAutomationCommand(std::string_view text);

// The commands, by the table of RunAutomationCommand. Each answers whether the reply acknowledges.
bool RunSet(CAutomationFields& fields);
bool RunSetEx(CAutomationFields& fields);
bool RunExtract(CAutomationFields& fields);
bool RunOpenPdf(CAutomationFields& fields);
bool RunClosePdf(CAutomationFields& fields);
bool RunCloseAllPdfs(CAutomationFields& fields);
bool RunRemoveAllZones(CAutomationFields& fields);
bool RunGetNumPages(CAutomationFields& fields);
bool RunGetPageCropBox(CAutomationFields& fields);

// Forgets the document references "openpdf" took; the service's state ends with the service.
void ForgetOpenedDocuments();

// The waits that give the host time to finish opening or closing, in milliseconds.
constexpr std::uint32_t kOpenCloseWait = 500;
constexpr std::uint32_t kCloseAllWait = 100;
