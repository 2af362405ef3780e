// Loads the plug-in library and runs the load-time handshake up to setup.
#pragma once

#include <string>

#include "platform/hostapi/Handshake.h"

class Host;

class PlugInLoader {
 public:
  PlugInLoader() = default;
  ~PlugInLoader();
  PlugInLoader(const PlugInLoader&) = delete;
  PlugInLoader& operator=(const PlugInLoader&) = delete;

  // Opens the library, agrees the version through its entry and calls setup with the Base table.
  // False with a reason in error() when any step refuses.
  bool Load(const std::string& path, Host& host, std::uint32_t hostVersion = kHandshakeVersion);
  const std::string& error() const { return error_; }
  HostProc HandshakeProc() const { return setup_.handshake; }

 private:
  void* library_ = nullptr;
  SetupRecord setup_{};
  std::string error_;
};
