// What the automation's "extract" command asks of the extraction, and how the extraction went.
#pragma once

#include <cstdint>

#include "plugin/base/PlugInGlobals.h"

enum AutomationOutputFormat {
  AUTOMATION_TEXT = 0,
  AUTOMATION_RTF_OR_BITMAP = 1,  // a bitmap for one graphic zone
  AUTOMATION_JPEG = 2,           // for exactly one graphic zone
};

constexpr std::int32_t kAutomationDone = 0;
constexpr std::int32_t kAutomationJpegRefused =
    -1;                                         // the request did not name exactly one graphic zone
constexpr std::int32_t kAutomationFailed = -2;  // anything else kept the output from being made
constexpr std::int32_t kAutomationNoZones = -3;  // the document has no zones to extract

extern std::int32_t gAutomationFormat;
extern char gAutomationPath[kPathBufferSize];  // at most 259 characters
extern std::int32_t gAutomationStatus;
extern int gAutomationOutputError;  // why the output file was not written, as an errno value
