// Every procedure the plug-in hands to the host goes wrapped with the plug-in's identity
// (base::WrapProc), as the host requires of an extension's procedures.
#pragma once

#include "platform/hostapi/Base.h"

// The wrapped procedure, of the type of the one given.
template <class Proc>
Proc Wrapped(ExtensionId plugIn, Proc proc) {
  return reinterpret_cast<Proc>(CallHost<base::WrapProc>(plugIn, reinterpret_cast<HostProc>(proc)));
}

// Wrapped with this plug-in's identity, for host entries that take any procedure.
template <class Proc>
HostProc WrapForHost(Proc proc) {
  return CallHost<base::WrapProc>(gPlugInId, reinterpret_cast<HostProc>(proc));
}
