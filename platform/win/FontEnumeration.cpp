/*
 * Serves the platform font calls from a process-wide catalog of installed families. Enumeration
 * rescans and reports each family's representative face once per character set. A name-table
 * request reuses the catalog and scans only while the catalog is empty.
 */
#include "platform/win/FontEnumeration.h"

#include "platform/win/FontCatalog.h"

namespace {

// The families of the last enumeration; font selection looks here.
std::vector<InstalledFamily>& Catalog() {
  static std::vector<InstalledFamily> catalog;
  return catalog;
}

}  // namespace

std::vector<FontFamilyReport> EnumerateFontFamilies() {
  Catalog() = ScanInstalledFonts();
  std::vector<FontFamilyReport> reports;
  for (const InstalledFamily& family : Catalog()) {
    const InstalledFace& face = family.Representative();
    for (std::uint8_t charSet : face.charSets) {
      reports.push_back({family.name, charSet, face.pitchAndFamily, face.metricPitchAndFamily});
    }
  }
  return reports;
}

std::vector<std::uint8_t> ReadFontNameTable(const std::string& faceName, int weight, bool italic) {
  if (Catalog().empty()) Catalog() = ScanInstalledFonts();
  for (const InstalledFamily& family : Catalog()) {
    // A weight of 600 or more selects bold: 700 is bold, while 0 and 400 are not.
    if (family.name == faceName) return family.Select(weight >= 600, italic).nameTable;
  }
  return {};
}
