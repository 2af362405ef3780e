// The DDE automation service, as init and unload reach it: a null seam means no service.
#pragma once

extern bool (*gStartDdeServer)();
extern void (*gStopDdeServer)();
