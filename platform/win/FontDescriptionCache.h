// Font file descriptions kept between processes, so that a start whose installed fonts did not
// change opens no font file. Each description is kept with the file's stat identity; whoever uses
// one must compare that identity with the file's own first.
#pragma once

#include <sys/stat.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/FontCatalog.h"
#include "platform/win/SameFile.h"

struct DescribedFile {
  struct stat identity {};
  bool usable = false;
  std::string family;
  InstalledFace face;
};

using FontKey = std::pair<std::string, int>;  // file and face index
using FontDescriptions = std::map<FontKey, DescribedFile>;

// $XDG_CACHE_HOME/vesk/font-descriptions, else ~/.cache/vesk/font-descriptions; empty without
// either.
std::string FontDescriptionsPath();

// Empty when the file is missing, of another format or damaged.
FontDescriptions LoadFontDescriptions(const std::string& path);
// Makes the folder when missing; false when the file could not be written, which is then as it was.
bool SaveFontDescriptions(const std::string& path, const FontDescriptions& descriptions);

using FileIdentities = std::vector<std::pair<std::string, struct stat>>;

// The fonts fontconfig listed, with what the listing depended on: the environment that chose the
// configuration, and the identities of the files and folders it was made from.
struct FontListing {
  std::string environment;
  FileIdentities sources;
  std::vector<FontKey> fonts;
};

// Beside the font descriptions: .../vesk/font-listing.
std::string FontListingPath();
// None when the file is missing, of another format or damaged.
std::optional<FontListing> LoadFontListing(const std::string& path);
// As SaveFontDescriptions.
bool SaveFontListing(const std::string& path, const FontListing& listing);
