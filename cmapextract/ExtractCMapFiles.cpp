/*
 * Extracts the 32 CMap files named in its table from a resource library into a folder. The entry
 * point loads the library, makes sure the folder ends in a slash, and hands each name to
 * ExtractOne. ExtractOne skips a file that already holds bytes. Otherwise it looks the data up as
 * the CMAPDATA resource "CMAP_" plus the upper-cased name, and writes it as one whole replacement.
 * Failures are silent: the call answers 0 either way.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <memory>
#include <string>

#include "cmapextract/CMapExtract.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/ResourceLibrary.h"

namespace {

// Longest path taken, counted in bytes of folder plus name; a longer path is skipped, never
// truncated.
constexpr std::size_t kMaxPath = 259;

constexpr const char* kCMapNames[] = {
    "Identity-H",    "Identity-V",    "83pv-RKSJ-H", "90ms-RKSJ-H", "90ms-RKSJ-V", "90msp-RKSJ-H",
    "90msp-RKSJ-V",  "90pv-RKSJ-H",   "Add-RKSJ-H",  "Add-RKSJ-V",  "Ext-RKSJ-H",  "Ext-RKSJ-V",
    "Hojo-EUC-H",    "Hojo-EUC-V",    "H",           "V",           "RKSJ-H",      "RKSJ-V",
    "UniJIS-UCS2-H", "UniJIS-UCS2-V", "B5pc-H",      "B5pc-V",      "CNS-EUC-H",   "CNS-EUC-V",
    "ETen-B5-H",     "ETen-B5-V",     "GB-EUC-H",    "GB-EUC-V",    "GBpc-EUC-H",  "KSC-EUC-H",
    "KSC-EUC-V",     "KSCpc-EUC-H",
};
// Keeps the table at exactly 32 names.
static_assert(std::size(kCMapNames) == 32);

bool HasContent(const std::string& path) {
  struct stat info {};
  // A failed stat (no such file) and a zero-length file both count as having no content.
  return stat(path.c_str(), &info) == 0 && info.st_size != 0;
}

std::string ResourceName(const char* cmapName) {
  std::string name = "CMAP_";
  for (const char* c = cmapName; *c != '\0'; ++c)
    name += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  return name;
}

// The file is replaced whole, so a failed write never leaves a truncated CMap that later runs
// would keep; whatever is still missing or empty afterwards is removed.
void ExtractOne(const CResourceModule& library, const std::string& folder, const char* cmapName) {
  const std::string path = folder + cmapName;
  if (path.size() > kMaxPath || HasContent(path)) return;
  if (const ResourceBytes* data = FindDataResource(&library, "CMAPDATA", ResourceName(cmapName))) {
    WriteFileAtomically(path, data->data(), data->size());
  }
  if (!HasContent(path)) unlink(path.c_str());
}

}  // namespace

extern "C" std::int32_t dllExtractCMapFiles(const char* libraryPath, const char* folder) {
  if (libraryPath == nullptr || folder == nullptr || *folder == '\0') return 0;
  const std::unique_ptr<CResourceModule> library = LoadResourceLibrary(libraryPath);
  if (library == nullptr) return 0;
  std::string base = folder;
  // The empty folder was refused above, so back() has a character to read.
  if (base.back() != '/') base += '/';
  for (const char* name : kCMapNames) ExtractOne(*library, base, name);
  return 0;
}
