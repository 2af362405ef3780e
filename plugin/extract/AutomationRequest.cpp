/*
 * Storage for the automation request and its outcome, starting as text output with a done status.
 */
#include "plugin/extract/AutomationRequest.h"

std::int32_t gAutomationFormat = AUTOMATION_TEXT;
char gAutomationPath[kPathBufferSize] = {};
std::int32_t gAutomationStatus = kAutomationDone;
int gAutomationOutputError = 0;
