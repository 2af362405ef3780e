// Metrics of the standard 14 fonts, read from the AFM files of the URW base 35 fonts that stand in
// for them.
#pragma once

#include <array>
#include <string>
#include <unordered_map>

struct StandardFontMetrics {
  bool fixedPitch = false;
  bool serif = false;
  bool symbolic = false;
  float italicAngle = 0;
  std::array<float, 4> fontBox{};  // left, bottom, right, top
  float capHeight = 0;
  float xHeight = 0;
  float ascent = 0;
  float descent = 0;
  float stemV = 0;
  float stemH = 0;
  std::unordered_map<std::string, float> widths;  // by glyph name
  std::array<std::string, 256> builtInEncoding;   // glyph names by code; empty where none
};

// The metrics of a standard 14 font name (exact), or null for another name or a missing AFM file.
const StandardFontMetrics* FindStandardFontMetrics(const std::string& baseFont);
