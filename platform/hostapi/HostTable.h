// The six host tables: arrays of procedures indexed by entry number. Each table header declares its
// entries as HostEntry types, so the host serves and the plug-in calls one checked signature.
#pragma once

#include <cstdint>

#include "platform/hostapi/HostError.h"

using HostProc = void (*)();

struct HostTable {
  std::uint32_t count;
  const HostProc* entries;
};

enum class TableId { Base, AcroSupport, Cos, PDModel, AcroView, Win };

template <TableId T, int N, class Signature>
struct HostEntry {
  static constexpr TableId table = T;
  static constexpr int number = N;
  using Proc = Signature*;
};

using ExtensionId = std::uint32_t;

// Where the plug-in keeps the tables the host handed over.
extern const HostTable* gBaseTable;
extern const HostTable* gAcroSupportTable;
extern const HostTable* gCosTable;
extern const HostTable* gPDModelTable;
extern const HostTable* gAcroViewTable;
extern const HostTable* gWinTable;
extern ExtensionId gPlugInId;

const HostTable*& HostTableSlot(TableId id);

// Raises kErrBadArgument through the host for an entry it does not serve.
[[noreturn]] void RaiseUnservedEntry();

template <class Entry>
typename Entry::Proc HostEntryProc() {
  const HostTable* table = HostTableSlot(Entry::table);
  if (table == nullptr || Entry::number >= static_cast<int>(table->count) ||
      table->entries[Entry::number] == nullptr) {
    RaiseUnservedEntry();
  }
  return reinterpret_cast<typename Entry::Proc>(table->entries[Entry::number]);
}

template <class Entry, class... Args>
decltype(auto) CallHost(Args&&... args) {
  return HostEntryProc<Entry>()(static_cast<Args&&>(args)...);
}
