// Loads the plug-in library and drives it: the entry, setup, handshake, init with the host's first
// notification after it, and unload when the loader goes.
#pragma once

#include <string>

#include "platform/hostapi/Handshake.h"

class Host;

class PlugInLoader {
 public:
  PlugInLoader() = default;
  // Unloads a started plug-in, makes the host forget its procedures, then closes the library.
  ~PlugInLoader();
  PlugInLoader(const PlugInLoader&) = delete;
  PlugInLoader& operator=(const PlugInLoader&) = delete;

  // Opens the library, agrees the version through its entry and calls setup with the Base table.
  // False with a reason in error() when any step refuses.
  bool Load(const std::string& path, Host& host, std::uint32_t hostVersion = kHandshakeVersion);
  // After Load: the handshake, then init, then notification 0. False with a reason when the
  // handshake or init refuses (init's steps before a failure stay, as its procedures do).
  bool Start();
  // Once; later calls do nothing.
  void Unload();

  const std::string& error() const { return error_; }
  HostProc HandshakeProc() const { return setup_.handshake; }
  std::uint32_t AgreedVersion() const { return setup_.version; }
  const HandshakeRecord& Handshake() const { return handshake_; }

 private:
  Host* host_ = nullptr;
  void* library_ = nullptr;
  SetupRecord setup_{};
  HandshakeRecord handshake_{};
  bool started_ = false;
  std::string error_;
};
