// The installed scalable fonts grouped into families the way the platform names them (the legacy
// family of the TrueType name table, else the font's own family name). Internal to the font
// enumeration.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct InstalledFace {
  std::string file;
  int index = 0;
  bool bold = false;
  bool italic = false;
  bool sfnt = false;  // TrueType or OpenType: has a "name" table
  std::vector<std::uint8_t> charSets;
  std::uint8_t pitchAndFamily = 0;
  std::uint8_t metricPitchAndFamily = 0;
  std::vector<std::uint8_t> nameTable;  // of an sfnt face, read when the file was described
};

struct InstalledFamily {
  std::string name;
  std::vector<InstalledFace> faces;

  // The face whose character sets and pitch stand for the family: an upright regular outline font
  // with a name table when there is one.
  const InstalledFace& Representative() const;
  // The face selected for a weight and slant: slant matters more than weight, then name tables.
  const InstalledFace& Select(bool bold, bool italic) const;
};

// Every installed family, sorted by name.
std::vector<InstalledFamily> ScanInstalledFonts();
