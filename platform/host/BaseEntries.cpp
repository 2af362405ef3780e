// Base table: raising, frames, atoms, wrapping, tables by name, capabilities.
#include <cstring>

#include "platform/host/Host.h"

namespace {

// These four pass straight to the current host; a frame pushed through PushFrame is taken off by
// PopFrame.
void RaiseEntry(ErrorCode code) { Host::Raise(code); }
void PushFrameEntry(ExceptionFrame* frame) { Host::Current().PushFrame(frame); }
void PopFrameEntry() { Host::Current().PopFrame(); }
ErrorCode CurrentErrorCodeEntry() { return Host::Current().CurrentError(); }

Atom AtomFromStringEntry(const char* text) {
  if (text == nullptr) Host::Raise(kErrBadArgument);
  return Host::Current().Atoms().FromString(text);
}

const char* StringFromAtomEntry(Atom atom) {
  const char* text = Host::Current().Atoms().ToString(atom);
  // An atom never made, 0 included, raises kErrBadArgument instead of answering null.
  if (text == nullptr) Host::Raise(kErrBadArgument);
  return text;
}

// Wrapped procedures stay directly callable, by the host and by the plug-in.
HostProc WrapProcEntry(ExtensionId, HostProc proc) { return proc; }

// Tables are chosen by the text of the name atom, compared with kTables only after the version and
// withholding checks.
const HostTable* GetTableEntry(Atom name, std::uint32_t version) {
  static constexpr struct {
    const char* name;
    TableId id;
  } kTables[] = {{"AcroSupport", TableId::AcroSupport},
                 {"Cos", TableId::Cos},
                 {"PDModel", TableId::PDModel},
                 {"AcroView", TableId::AcroView},
                 {"Win", TableId::Win}};
  const char* text = Host::Current().Atoms().ToString(name);
  // Every request with a known name is recorded, even one answered null next because its version
  // is too high or it is withheld.
  if (text != nullptr) Host::Current().RecordTableRequest(text);
  // An unknown atom, a version above kHostTableVersion or a withheld table answers null rather
  // than raising.
  if (text == nullptr || version > kHostTableVersion || Host::Current().Withheld(text))
    return nullptr;
  for (const auto& table : kTables) {
    if (std::strcmp(text, table.name) == 0) return Host::Current().Table(table.id);
  }
  return nullptr;
}

// Only "CanEdit" is reported as a capability; any other name, or null, answers false.
HostBool HasCapabilityEntry(const char* name) {
  return name != nullptr && std::strcmp(name, "CanEdit") == 0;
}

}  // namespace

void ServeBaseEntries(ServedTable& table) {
  table.Serve<base::Raise>(&RaiseEntry);
  table.Serve<base::PushFrame>(&PushFrameEntry);
  table.Serve<base::PopFrame>(&PopFrameEntry);
  table.Serve<base::CurrentErrorCode>(&CurrentErrorCodeEntry);
  table.Serve<base::AtomFromString>(&AtomFromStringEntry);
  table.Serve<base::StringFromAtom>(&StringFromAtomEntry);
  table.Serve<base::WrapProc>(&WrapProcEntry);
  table.Serve<base::GetTable>(&GetTableEntry);
  table.Serve<base::HasCapability>(&HasCapabilityEntry);
}
