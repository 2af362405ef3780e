/*
 * Answers the host's setup call. It checks both versions, keeps the extension id and the Base
 * table, then imports the other host function tables by name before offering the handshake
 * procedure. Later host calls go through these tables, so setup succeeds only when every table was
 * found and nothing raised.
 */
#include <optional>

#include "platform/hostapi/HostFrame.h"
#include "plugin/base/WrappedProcs.h"
#include "plugin/shell/PlugInEntry.h"

namespace {

const HostTable* ImportTable(const char* name) {
  const Atom atom = AtomOf(name);
  return CallHost<base::GetTable>(atom, kHostTableVersion);
}

const char* TableName(TableId id) {
  switch (id) {
    case TableId::AcroSupport: return "AcroSupport";
    case TableId::Cos: return "Cos";
    case TableId::PDModel: return "PDModel";
    case TableId::AcroView: return "AcroView";
    case TableId::Win: return "Win";
    case TableId::Base: break;
  }
  // TableId::Base, and any value outside the switch, maps to "Base".
  return "Base";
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
    // One try each, in this order; the first table missing ends the setup.
    for (TableId id :
         {TableId::AcroSupport, TableId::Cos, TableId::PDModel, TableId::AcroView, TableId::Win}) {
      HostTableSlot(id) = ImportTable(TableName(id));
      // Returning from the lambda leaves imported false, so a missing table fails setup without a
      // raise.
      if (HostTableSlot(id) == nullptr) return;
    }
    setup->handshake = WrapForHost(&PlugInHandshake);
    imported = true;
  });
  return !raised && imported;
}
