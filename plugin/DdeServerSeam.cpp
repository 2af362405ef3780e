/*
 * The DDE server's start and stop hooks, set by default to the server's own procedures.
 */
#include "plugin/DdeServerSeam.h"

#include "plugin/DdeServer.h"

bool (*gStartDdeServer)() = &StartDdeServer;
void (*gStopDdeServer)() = [] { StopDdeServer(); };
