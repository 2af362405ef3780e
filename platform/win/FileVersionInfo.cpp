/*
 * Maps module files, keyed by their weakly canonical path, to the loaded module whose resources
 * hold the version block.
 */
#include "platform/win/FileVersionInfo.h"

#include <filesystem>
#include <map>
#include <system_error>

namespace {

std::map<std::string, ModuleHandle> gModuleFiles;

// One name per file however the path is written.
std::string FileKey(const std::string& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  // A path that cannot be resolved serves as its own key, so a lookup must spell it the same way.
  return error ? path : canonical.string();
}

}  // namespace

void RegisterModuleFile(const std::string& path, ModuleHandle module) {
  gModuleFiles[FileKey(path)] = module;
}

const VersionBlock* ReadFileVersionBlock(const std::string& path) {
  const auto it = gModuleFiles.find(FileKey(path));
  return it != gModuleFiles.end() ? FindVersionBlock(it->second) : nullptr;
}
