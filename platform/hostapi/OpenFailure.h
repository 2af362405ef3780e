// Why a document did not open, in words, for the messages of vesk-host and of the automation's
// refusals: the system's reason for a file that cannot be read, else what the host's raise says.
#pragma once

#include <string>

#include "platform/hostapi/HostTypes.h"

// Such as "No such file or directory", "Is a directory", "not a PDF file or damaged", "needs a
// password" or "the document took too long to open".
std::string OpenFailureReason(const std::string& file, ErrorCode code);
