// Records of the load-time handshake between the host and the plug-in's exported entry.
#pragma once

#include "platform/hostapi/HostTable.h"

constexpr std::uint32_t kHandshakeVersion = 0x20000;

struct SetupRecord {
  std::uint32_t version;
  ExtensionId extension;
  const HostTable* baseTable;
  HostProc handshake;  // written by the plug-in
};

struct HandshakeRecord {
  std::uint8_t hostData[6];  // left as the host wrote them
  Atom extensionName;
  HostProc firstOptional;
  HostProc secondOptional;
  HostProc init;
  HostProc unload;
};

using PlugInSetupProc = HostBool (*)(std::uint32_t version, SetupRecord* setup);
using PlugInHandshakeProc = HostBool (*)(std::uint32_t version, HandshakeRecord* handshake);
using PlugInEventProc = HostBool (*)();
using PlugInMainProc = HostBool (*)(std::uint32_t hostVersion, std::uint32_t* agreedVersion,
                                    PlugInSetupProc* setup, void* platformData);

constexpr const char* kPlugInMainSymbol = "PlugInMain";
