// The library's one export.
#include <algorithm>

#include "plugin/shell/PlugInEntry.h"

// Agrees on the lower of the host's version and kHandshakeVersion and hands back PlugInSetup.
extern "C" HostBool PlugInMain(std::uint32_t hostVersion, std::uint32_t* agreedVersion,
                               PlugInSetupProc* setup, void* /*platformData*/) {
  *agreedVersion = std::min(hostVersion, kHandshakeVersion);
  *setup = &PlugInSetup;
  return true;
}
