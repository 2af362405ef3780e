#include "platform/win/FontEnumeration.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include "platform/win/FontCatalog.h"
#include "platform/win/FontFile.h"

namespace {

// The families of the last enumeration; font selection looks here.
std::vector<InstalledFamily>& Catalog() {
  static std::vector<InstalledFamily> catalog;
  return catalog;
}

std::vector<std::uint8_t> NameTableOf(const InstalledFace& installed) {
  std::vector<std::uint8_t> table;
  if (!installed.sfnt) return table;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return table;
  FT_Face face = nullptr;
  FT_ULong length = 0;
  if (OpenFontFile(library, installed.file, installed.index, &face) == 0) {
    if (FT_Load_Sfnt_Table(face, TTAG_name, 0, nullptr, &length) == 0 && length > 0) {
      table.resize(length);
      if (FT_Load_Sfnt_Table(face, TTAG_name, 0, table.data(), &length) != 0) table.clear();
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return table;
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
    if (family.name == faceName) return NameTableOf(family.Select(weight >= 600, italic));
  }
  return {};
}
