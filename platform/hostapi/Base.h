// Base table: raising and exception frames, atoms, wrapping, tables and capabilities.
#pragma once

#include "platform/hostapi/HostTable.h"

// The frame record pushed for a guarded body; the host stores the code of a raise that reaches it.
struct ExceptionFrame {
  ErrorCode code;
};

namespace base {
using Raise = HostEntry<TableId::Base, 1, void(ErrorCode code)>;
using PushFrame = HostEntry<TableId::Base, 2, void(ExceptionFrame* frame)>;
using PopFrame = HostEntry<TableId::Base, 3, void()>;
using CurrentErrorCode = HostEntry<TableId::Base, 4, ErrorCode()>;
using AtomFromString = HostEntry<TableId::Base, 5, Atom(const char* text)>;
using StringFromAtom = HostEntry<TableId::Base, 7, const char*(Atom atom)>;
using WrapProc = HostEntry<TableId::Base, 8, HostProc(ExtensionId extension, HostProc proc)>;
using GetTable = HostEntry<TableId::Base, 10, const HostTable*(Atom name, std::uint32_t version)>;
using HasCapability = HostEntry<TableId::Base, 11, HostBool(const char* name)>;
}  // namespace base

// The atom that stands for a name (Base 5).
inline Atom AtomOf(const char* text) { return CallHost<base::AtomFromString>(text); }

constexpr std::uint32_t kHostTableVersion = 0x40000;
