/*
 * Names the file of the loaded shared object holding an address, made canonical by realpath when
 * it can be.
 */
#include "platform/win/ModuleFile.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <memory>

std::string ModuleFileName(const void* addressInModule) {
  Dl_info info{};
  if (dladdr(addressInModule, &info) == 0 || info.dli_fname == nullptr) return {};
  std::unique_ptr<char, decltype(&free)> resolved(realpath(info.dli_fname, nullptr), &free);
  // When realpath fails, the name exactly as dladdr reported it is returned.
  return resolved ? std::string(resolved.get()) : std::string(info.dli_fname);
}
