/*
 * Drives a plug-in library opened with dlopen. Load resolves the library's entry, agrees a version
 * with it, and calls the setup it returns with the Base table. Start runs the handshake procedure
 * that setup filled in, then init, then sends notification 0. Unload calls the plug-in's unload,
 * then makes the host's menus, toolbar and notifications forget its procedures. The destructor
 * unloads before dlclose, so the plug-in's code is still mapped while it runs.
 */
#include "platform/host/PlugInLoader.h"

#include <dlfcn.h>

#include "platform/host/Host.h"

namespace {
constexpr ExtensionId kExtensionId = 1;
constexpr std::int32_t kNotifyHostStarted = 0;
}  // namespace

PlugInLoader::~PlugInLoader() {
  Unload();
  if (library_ != nullptr) dlclose(library_);
}

bool PlugInLoader::Load(const std::string& path, Host& host, std::uint32_t hostVersion) {
  host_ = &host;
  // RTLD_NOW resolves every symbol here, so a missing one fails the load rather than a later call.
  library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library_ == nullptr) {
    error_ = dlerror();
    return false;
  }
  auto plugInMain = reinterpret_cast<PlugInMainProc>(dlsym(library_, kPlugInMainSymbol));
  if (plugInMain == nullptr) {
    error_ = path + ": no PlugInMain";
    return false;
  }
  std::uint32_t agreed = 0;
  PlugInSetupProc setup = nullptr;
  if (!plugInMain(hostVersion, &agreed, &setup, nullptr) || setup == nullptr) {
    error_ = path + ": the entry refused the handshake";
    return false;
  }
  // The handshake field starts null; setup must fill it, or Start refuses.
  setup_ = SetupRecord{agreed, kExtensionId, host.Table(TableId::Base), nullptr};
  if (!setup(agreed, &setup_)) {
    error_ = path + ": setup refused version " + std::to_string(agreed);
    return false;
  }
  return true;
}

bool PlugInLoader::Start() {
  if (started_) return false;
  if (setup_.handshake == nullptr) {
    error_ = "the plug-in gave no handshake procedure";
    return false;
  }
  handshake_ = HandshakeRecord{{'V', 'H', 'O', 'S', 'T', 0}, 0, nullptr, nullptr, nullptr, nullptr};
  if (!reinterpret_cast<PlugInHandshakeProc>(setup_.handshake)(setup_.version, &handshake_) ||
      handshake_.init == nullptr || handshake_.unload == nullptr) {
    error_ = "the plug-in refused the handshake";
    return false;
  }
  // Marked started before init, so Unload still calls unload after a failed init.
  started_ = true;
  const bool initialised = reinterpret_cast<PlugInEventProc>(handshake_.init)() != 0;
  // Sent whether or not init succeeded.
  host_->Notifications().Send(kNotifyHostStarted);
  if (!initialised) error_ = "the plug-in's init failed";
  return initialised;
}

void PlugInLoader::Unload() {
  if (!started_) return;
  // Cleared first, so a second Unload, including the destructor's, does nothing.
  started_ = false;
  reinterpret_cast<PlugInEventProc>(handshake_.unload)();
  host_->Menus().ForgetProcedures();
  host_->Toolbar().ForgetProcedures();
  host_->Notifications().Forget(kExtensionId);
}
