#include "platform/host/StandardFontMetrics.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace {

constexpr const char* kAfmFolder = "/usr/share/fonts/type1/urw-base35/";

struct StandardFont {
  const char* name;
  const char* afm;
  bool serif;
};

constexpr StandardFont kStandardFonts[] = {
    {"Courier", "NimbusMonoPS-Regular", true},
    {"Courier-Bold", "NimbusMonoPS-Bold", true},
    {"Courier-Oblique", "NimbusMonoPS-Italic", true},
    {"Courier-BoldOblique", "NimbusMonoPS-BoldItalic", true},
    {"Helvetica", "NimbusSans-Regular", false},
    {"Helvetica-Bold", "NimbusSans-Bold", false},
    {"Helvetica-Oblique", "NimbusSans-Italic", false},
    {"Helvetica-BoldOblique", "NimbusSans-BoldItalic", false},
    {"Times-Roman", "NimbusRoman-Regular", true},
    {"Times-Bold", "NimbusRoman-Bold", true},
    {"Times-Italic", "NimbusRoman-Italic", true},
    {"Times-BoldItalic", "NimbusRoman-BoldItalic", true},
    {"Symbol", "StandardSymbolsPS", false},
    {"ZapfDingbats", "D050000L", false},
};

// One "C code ; WX width ; N name ; ..." line.
void ReadCharMetrics(const std::string& line, StandardFontMetrics& metrics) {
  std::istringstream in(line);
  int code = -1;
  float width = 0;
  std::string name;
  for (std::string key; in >> key;) {
    if (key == "C") in >> code;
    else if (key == "WX") in >> width;
    else if (key == "N") in >> name;
  }
  if (name.empty()) return;
  metrics.widths[name] = width;
  if (code >= 0 && code < 256) metrics.builtInEncoding[code] = name;
}

std::unique_ptr<StandardFontMetrics> ReadAfm(const std::string& path) {
  std::ifstream in(path);
  if (!in) return nullptr;
  auto metrics = std::make_unique<StandardFontMetrics>();
  float ascender = 0;
  float descender = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    if (key == "C") ReadCharMetrics(line, *metrics);
    else if (key == "IsFixedPitch") metrics->fixedPitch = fields.str().find("true") != std::string::npos;
    else if (key == "ItalicAngle") fields >> metrics->italicAngle;
    else if (key == "FontBBox") for (float& v : metrics->fontBox) fields >> v;
    else if (key == "CapHeight") fields >> metrics->capHeight;
    else if (key == "XHeight") fields >> metrics->xHeight;
    else if (key == "Ascender") fields >> ascender;
    else if (key == "Descender") fields >> descender;
    else if (key == "StdVW") fields >> metrics->stemV;
    else if (key == "StdHW") fields >> metrics->stemH;
  }
  // These AFM files give no ascender or descender; the font box stands in for them.
  metrics->ascent = ascender != 0 ? ascender : metrics->fontBox[3];
  metrics->descent = descender != 0 ? descender : metrics->fontBox[1];
  return metrics;
}

}  // namespace

const StandardFontMetrics* FindStandardFontMetrics(const std::string& baseFont) {
  static std::map<std::string, std::unique_ptr<StandardFontMetrics>> loaded;
  for (const StandardFont& font : kStandardFonts) {
    if (baseFont != font.name) continue;
    auto found = loaded.find(baseFont);
    if (found == loaded.end()) {
      std::unique_ptr<StandardFontMetrics> metrics = ReadAfm(std::string(kAfmFolder) + font.afm + ".afm");
      if (metrics) {
        metrics->serif = font.serif;
        metrics->symbolic = baseFont == "Symbol" || baseFont == "ZapfDingbats";
      }
      found = loaded.emplace(baseFont, std::move(metrics)).first;
    }
    return found->second.get();
  }
  return nullptr;
}
