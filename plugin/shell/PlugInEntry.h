// The procedures the host calls to load the plug-in.
#pragma once

#include "platform/hostapi/Handshake.h"

// Accepts only the handshake version with a setup record of that version; keeps the extension
// identity and the Base table, and imports the other five tables by name (one try each).
HostBool PlugInSetup(std::uint32_t version, SetupRecord* setup);

// Loads the branding record, registers the extension name "QRNC_" + product (blanks as "_") and the
// wrapped init and unload procedures.
HostBool PlugInHandshake(std::uint32_t version, HandshakeRecord* handshake);

// Builds every piece of the plug-in's process-wide state, in order; a failing step shows its
// message and answers false, leaving the steps before it in place.
HostBool PlugInInit();

// Saves the preferences after a complete init, then releases whatever init made; always true.
// Nothing registered with the host is withdrawn.
HostBool PlugInUnload();
