/*
 * The host's setup call is accepted only when the call and its record both carry the handshake
 * version and a Base table. The plug-in identity and Base table are then stored, and five more
 * host tables are looked up by name. Setup succeeds only if nothing was raised and every table was
 * found.
 */
#include <optional>

#include "platform/hostapi/HostFrame.h"
#include "plugin/PlugInEntry.h"

namespace {

// Turns the name into an atom and asks Base for that table at kHostTableVersion.
const HostTable* ImportTable(const char* name) {
  const Atom atom = CallHost<base::AtomFromString>(name);
  return CallHost<base::GetTable>(atom, kHostTableVersion);
}

}  // namespace

HostBool PlugInSetup(std::uint32_t version, SetupRecord* setup) {
  if (version != kHandshakeVersion || setup == nullptr || setup->version != kHandshakeVersion ||
      setup->baseTable == nullptr) {
    return false;
  }
  gPlugInId = setup->extension;
  gBaseTable = setup->baseTable;
  bool imported = false;
  const std::optional<ErrorCode> raised = RunGuarded([&] {
    gAcroSupportTable = ImportTable("AcroSupport");
    gCosTable = ImportTable("Cos");
    gPDModelTable = ImportTable("PDModel");
    gAcroViewTable = ImportTable("AcroView");
    gWinTable = ImportTable("Win");
    imported = gAcroSupportTable && gCosTable && gPDModelTable && gAcroViewTable && gWinTable;
  });
  // On failure the identity and Base table stay stored.
  return !raised && imported;
}
