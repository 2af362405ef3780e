/*
 * Fills the host's handshake record. After the version check it loads the branding record, then
 * registers the extension name and the init and unload procedures wrapped for the host.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/hostapi/HostFrame.h"
#include "plugin/base/AppInfo.h"
#include "plugin/base/WrappedProcs.h"
#include "plugin/shell/PlugInEntry.h"
#include "resources/VeskResources.h"

HostBool PlugInHandshake(std::uint32_t version, HandshakeRecord* handshake) {
  if (version != kHandshakeVersion || handshake == nullptr) return false;
  LoadAppInfo(VeskModule(), &gAppInfo);
  char name[256];
  std::snprintf(name, sizeof name, "QRNC_%s", gAppInfo.productName);
  // Example: product "My Product" gives "QRNC_My_Product".
  std::replace(name, name + std::strlen(name), ' ', '_');
  const std::optional<ErrorCode> raised = RunGuarded([&] {
    handshake->extensionName = AtomOf(name);
    handshake->firstOptional = nullptr;
    handshake->secondOptional = nullptr;
    handshake->init = WrapForHost(&PlugInInit);
    handshake->unload = WrapForHost(&PlugInUnload);
  });
  return !raised;
}
