/*
 * Keeps one fontconfig configuration for the process and hands it out again while nothing that
 * chose it has changed. Each call compares the fontconfig environment variables and the stat
 * identities of the configuration files with those kept at load time. Any difference, or a failed
 * font rebuild, loads a new configuration.
 */
#include "platform/win/FontConfiguration.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/FontDescriptionCache.h"

namespace {

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// The variables fontconfig finds its configuration and folders by.
std::string ChoosingEnvironment() {
  std::string values;
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME", "XDG_CONFIG_HOME",
                           "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
    const char* value = getenv(name);
    // An unset variable reads as '-' and a set one as '=' plus its value, so an empty variable
    // differs from an unset one.
    values += value != nullptr ? std::string("=") + value : "-";
    values += '\n';
  }
  return values;
}

using FileIdentities = std::vector<std::pair<std::string, struct stat>>;

// The configuration's files and folders (a folder's identity changes when a file comes or goes).
FileIdentities IdentitiesOf(FcConfig* config) {
  FileIdentities files;
  FcStrList* list = FcConfigGetConfigFiles(config);
  while (const FcChar8* file = FcStrListNext(list)) {
    struct stat identity {};
    // A failed stat keeps a zeroed identity; Unchanged then sees the stat failure and reloads.
    stat(reinterpret_cast<const char*>(file), &identity);
    files.emplace_back(reinterpret_cast<const char*>(file), identity);
  }
  FcStrListDone(list);
  return files;
}

bool Unchanged(const FileIdentities& files) {
  for (const auto& [file, identity] : files) {
    struct stat now {};
    if (stat(file.c_str(), &now) != 0 || !SameFile(identity, now)) return false;
  }
  return true;
}

struct KeptConfiguration {
  std::unique_ptr<FcConfig, ConfigDeleter> config;
  std::string environment;
  FileIdentities files;
};

}  // namespace

FcConfig* CurrentFontConfiguration() {
  static KeptConfiguration kept;
  std::string environment = ChoosingEnvironment();
  // FcConfigBuildFonts runs on every reuse, so the font folders are listed again even when the
  // configuration is kept.
  if (kept.config && environment == kept.environment && Unchanged(kept.files) &&
      FcConfigBuildFonts(kept.config.get())) {
    return kept.config.get();
  }
  kept.config.reset(FcInitLoadConfigAndFonts());
  kept.environment = std::move(environment);
  kept.files = kept.config ? IdentitiesOf(kept.config.get()) : FileIdentities{};
  return kept.config.get();
}
