// The procedures the host calls to load the plug-in.
#pragma once

#include "platform/hostapi/Handshake.h"

// Accepts only the handshake version with a setup record of that version; keeps the extension
// identity and the Base table, and imports the other five tables by name (one try each).
HostBool PlugInSetup(std::uint32_t version, SetupRecord* setup);
