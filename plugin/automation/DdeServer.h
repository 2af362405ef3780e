// The automation service: a DDE server named "QRNVESK" whose execute strings are the automation's
// commands. Its callback runs on the host's UI thread, through that thread's message loop.
#pragma once

#include <cstdint>

#include "platform/win/Dde.h"

extern std::uint32_t gDdeInstance;
extern DdeString gDdeService;
extern std::uint8_t gDdeRegistered;  // 1 while the service name is registered

// Registers the service; on any failure undoes what it made and answers false.
bool StartDdeServer();
// Answers true when the service was not running, or when unregistering, freeing the name and ending
// the instance all succeeded.
bool StopDdeServer();
std::uintptr_t DdeServerCallback(unsigned type, unsigned format, DdeConversation conversation,
                                 DdeString string1, DdeString string2, DdeData data,
                                 std::uintptr_t data1, std::uintptr_t data2);
