/*
 * Lists the installed scalable font files and face indexes, avoiding fontconfig entirely when a
 * saved listing still holds. ListFontFiles loads the listing file and returns its fonts when the
 * environment string matches and every recorded source file, folder and user configuration place
 * has the same identity. Otherwise it lists through a configuration kept for the process, records
 * the new sources and saves the result.
 */
#include "platform/win/FontListing.h"

#include <fontconfig/fontconfig.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace {

struct FontConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
  // One deleter serves both fontconfig types, so unique_ptr can hold either.
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// The variables fontconfig finds its configuration and folders by.
std::string ChoosingEnvironment() {
  std::string values;
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",
                           "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
    const char* value = getenv(name);
    values += value != nullptr ? std::string("=") + value : "-";
    values += '\n';
  }
  return values;
}

// A missing file's identity is all zeros, so that its coming is a change too.
struct stat IdentityOf(const std::string& path) {
  struct stat identity {};
  // Reset on failure so that a missing path always compares as all zeros.
  if (stat(path.c_str(), &identity) != 0) identity = {};
  return identity;
}

void AddIdentities(FcStrList* list, FileIdentities& sources) {
  while (const FcChar8* path = FcStrListNext(list)) {
    const std::string name = reinterpret_cast<const char*>(path);
    sources.emplace_back(name, IdentityOf(name));
  }
  FcStrListDone(list);
}

// The configuration's files and folders (a folder changes when a file comes or goes), the font
// folders with those below them, and the places a user's own configuration would be made.
FileIdentities SourcesOf(FcConfig* config) {
  FileIdentities sources;
  AddIdentities(FcConfigGetConfigFiles(config), sources);
  AddIdentities(FcConfigGetConfigDirs(config), sources);
  AddIdentities(FcConfigGetFontDirs(config), sources);
  const char* home = getenv("HOME");
  const char* configHome = getenv("XDG_CONFIG_HOME");
  // User configuration lives under an absolute XDG_CONFIG_HOME, else under HOME/.config. For
  // example, HOME=/home/a with no XDG_CONFIG_HOME gives /home/a/.config/fontconfig and its conf.d.
  std::string userConfig = configHome != nullptr && *configHome == '/' ? configHome : "";
  if (userConfig.empty() && home != nullptr && *home == '/')
    userConfig = std::string(home) + "/.config";
  std::vector<std::string> places;
  // These places are recorded even when they are missing, with a zero identity, so creating a user
  // configuration invalidates the kept listing.
  if (!userConfig.empty()) places = {userConfig + "/fontconfig", userConfig + "/fontconfig/conf.d"};
  if (home != nullptr && *home == '/') {
    places.push_back(std::string(home) + "/.fonts.conf");
    places.push_back(std::string(home) + "/.fonts.conf.d");
  }
  for (const std::string& place : places) sources.emplace_back(place, IdentityOf(place));
  return sources;
}

bool Unchanged(const FileIdentities& sources) {
  return std::all_of(sources.begin(), sources.end(), [](const auto& source) {
    return SameFile(source.second, IdentityOf(source.first));
  });
}

// A configuration of our own rather than fontconfig's current one, kept for the process: a listing
// after a change must see the fonts installed now.
FcConfig* CurrentFontConfiguration(const std::string& environment) {
  static struct {
    std::unique_ptr<FcConfig, FontConfigDeleter> config;
    std::string environment;
    FileIdentities files;
  } kept;
  // Only the configuration files are watched here; FcConfigBuildFonts rescans the font folders on
  // each reuse.
  if (kept.config && environment == kept.environment && Unchanged(kept.files) &&
      FcConfigBuildFonts(kept.config.get())) {
    return kept.config.get();
  }
  kept.config.reset(FcInitLoadConfigAndFonts());
  kept.environment = environment;
  kept.files.clear();
  if (kept.config) AddIdentities(FcConfigGetConfigFiles(kept.config.get()), kept.files);
  return kept.config.get();
}

std::vector<FontKey> ScalableFontsOf(FcConfig* config) {
  std::vector<FontKey> files;
  // Asks for the scalable fonts only, and for nothing of them but the file and face index.
  FcPattern* pattern = FcPatternBuild(nullptr, FC_SCALABLE, FcTypeBool, FcTrue, nullptr);
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  std::unique_ptr<FcFontSet, FontConfigDeleter> fonts(FcFontList(config, pattern, objects));
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    // A pattern without an index leaves index at 0.
    FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
    files.emplace_back(reinterpret_cast<const char*>(file), index);
  }
  // Sorting fixes the order, so the same fonts give the same listing, and the same face order in
  // families, in every process.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::vector<FontKey> ListFontFiles() {
  const std::string path = FontListingPath();
  FontListing listing{ChoosingEnvironment(), {}, {}};
  if (!path.empty()) {
    std::optional<FontListing> kept = LoadFontListing(path);
    // A reuse opens neither fontconfig nor any font file.
    if (kept && kept->environment == listing.environment && Unchanged(kept->sources))
      return std::move(kept->fonts);
  }
  FcConfig* config = CurrentFontConfiguration(listing.environment);
  // Without a configuration, nothing is listed and nothing is saved.
  if (config == nullptr) return {};
  listing.sources = SourcesOf(config);
  listing.fonts = ScalableFontsOf(config);
  // A failed save is ignored; the next call then lists again.
  if (!path.empty()) SaveFontListing(path, listing);
  return std::move(listing.fonts);
}
