#include "platform/host/PlugInLoader.h"

#include <dlfcn.h>

#include "platform/host/Host.h"

namespace {
constexpr ExtensionId kExtensionId = 1;
}

PlugInLoader::~PlugInLoader() {
  if (library_ != nullptr) dlclose(library_);
}

bool PlugInLoader::Load(const std::string& path, Host& host, std::uint32_t hostVersion) {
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
  setup_ = SetupRecord{agreed, kExtensionId, host.Table(TableId::Base), nullptr};
  if (!setup(agreed, &setup_)) {
    error_ = path + ": setup refused version " + std::to_string(agreed);
    return false;
  }
  return true;
}
