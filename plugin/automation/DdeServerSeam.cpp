/*
 * Points both seams at the real service; the stop seam drops StopDdeServer's result.
 */
#include "plugin/automation/DdeServerSeam.h"

#include "plugin/automation/DdeServer.h"

bool (*gStartDdeServer)() = &StartDdeServer;
void (*gStopDdeServer)() = [] { StopDdeServer(); };
