// Where the installed-font map learns the installed faces: the platform's font enumeration, or a
// scripted source in tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FontSource {
 public:
  virtual ~FontSource() = default;
  // Face names as the platform enumerates them: a face once per character set it supports.
  virtual std::vector<std::string> EnumerateFaces() = 0;
  // The TrueType "name" table of the font created for the face, weight (0 normal, 700 bold) and
  // slant; empty when that font has none.
  virtual std::vector<std::uint8_t> NameTable(const std::string& face, int weight, bool italic) = 0;
};

// The installed fonts of the machine.
FontSource& PlatformFontSource();
