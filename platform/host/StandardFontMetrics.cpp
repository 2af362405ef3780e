/*
 * Loads the metrics of a standard 14 font name from its URW AFM file on first request, then keeps
 * them for the rest of the run. ReadAfm reads the header keys and character lines one line at a
 * time and stops at EndCharMetrics. Words splits each line without copying, and ReadCharMetrics
 * fills the widths and the built-in encoding from each C line. Serif and symbolic flags come from
 * the font table and the name, not from the file.
 */
#include "platform/host/StandardFontMetrics.h"

#include <charconv>
#include <fstream>
#include <map>
#include <memory>
#include <string_view>

namespace {

constexpr const char* kAfmFolder = "/usr/share/fonts/type1/urw-base35/";

struct StandardFont {
  const char* name;
  const char* afm;
  // This flag is set on the metrics after reading, since none of the AFM keys read here carry it.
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

// The blank-separated words of a line, one after another; an empty word at the end.
class Words {
 public:
  explicit Words(std::string_view line) : rest_(line) {}
  // Skips leading blanks, then takes the word up to the next blank; the rest starts at that blank,
  // so the next call skips it. Past the last word an empty view comes back, which callers use to
  // stop.
  std::string_view Next() {
    std::size_t start = 0;
    while (start < rest_.size() && IsBlank(rest_[start])) ++start;
    std::size_t end = start;
    while (end < rest_.size() && !IsBlank(rest_[end])) ++end;
    const std::string_view word = rest_.substr(start, end - start);
    rest_.remove_prefix(end);
    return word;
  }

 private:
  static bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
  }  // as isspace in the C locale

  std::string_view rest_;
};

template <class Number>
void Read(std::string_view word, Number& value) {
  // from_chars leaves value unchanged for an empty or non-numeric word, so the caller's default
  // stays.
  std::from_chars(word.data(), word.data() + word.size(), value);
}

// One "C code ; WX width ; N name ; ..." line.
void ReadCharMetrics(Words words, StandardFontMetrics& metrics) {
  int code = -1;
  float width = 0;
  std::string_view name;
  // Each key's value is taken by the Next right after it. Separators such as ";" and unknown keys
  // fall through as keys that match nothing. For example, "C 32 ; WX 250 ; N space ;" gives code
  // 32, width 250 and name space.
  for (std::string_view key = words.Next(); !key.empty(); key = words.Next()) {
    if (key == "C") Read(words.Next(), code);
    else if (key == "WX") Read(words.Next(), width);
    else if (key == "N") name = words.Next();
  }
  // A glyph without a name is dropped entirely, even when it has a code and a width.
  if (name.empty()) return;
  metrics.widths[std::string(name)] = width;
  // Code -1 (an unencoded glyph), or any code outside 0..255, keeps only its width.
  if (code >= 0 && code < 256) metrics.builtInEncoding[code] = name;
}

// Read line by line without a stream per line: the files have thousands of lines, read at the first
// page that uses a standard font.
std::unique_ptr<StandardFontMetrics> ReadAfm(const std::string& path) {
  std::ifstream in(path);
  if (!in) return nullptr;
  auto metrics = std::make_unique<StandardFontMetrics>();
  float ascender = 0;
  float descender = 0;
  for (std::string line; std::getline(in, line);) {
    Words fields(line);
    const std::string_view key = fields.Next();
    if (key == "EndCharMetrics") break;  // kerning and composites follow; four fifths of the lines
    // The whole line is passed on, so ReadCharMetrics meets "C" again as its first key.
    if (key == "C") ReadCharMetrics(Words(line), *metrics);
    else if (key == "IsFixedPitch") metrics->fixedPitch = line.find("true") != std::string::npos;
    else if (key == "ItalicAngle") Read(fields.Next(), metrics->italicAngle);
    else if (key == "FontBBox")
      for (float& v : metrics->fontBox) Read(fields.Next(), v);
    else if (key == "CapHeight") Read(fields.Next(), metrics->capHeight);
    else if (key == "XHeight") Read(fields.Next(), metrics->xHeight);
    else if (key == "Ascender") Read(fields.Next(), ascender);
    else if (key == "Descender") Read(fields.Next(), descender);
    else if (key == "StdVW") Read(fields.Next(), metrics->stemV);
    else if (key == "StdHW") Read(fields.Next(), metrics->stemH);
  }
  // These AFM files give no ascender or descender; the font box stands in for them.
  metrics->ascent = ascender != 0 ? ascender : metrics->fontBox[3];
  // fontBox[1] is the box's bottom and fontBox[3] (above) its top, matching descent and ascent.
  metrics->descent = descender != 0 ? descender : metrics->fontBox[1];
  return metrics;
}

}  // namespace

const StandardFontMetrics* FindStandardFontMetrics(const std::string& baseFont) {
  // Function-local static: entries live for the process, and a null entry records a file that
  // could not be opened.
  static std::map<std::string, std::unique_ptr<StandardFontMetrics>> loaded;
  // A linear pass over the 14 names; any other name returns null without touching the map.
  for (const StandardFont& font : kStandardFonts) {
    if (baseFont != font.name) continue;
    auto found = loaded.find(baseFont);
    if (found == loaded.end()) {
      std::unique_ptr<StandardFontMetrics> metrics =
          ReadAfm(std::string(kAfmFolder) + font.afm + ".afm");
      if (metrics) {
        metrics->serif = font.serif;
        // Only these two names are marked symbolic; every other standard font is not.
        metrics->symbolic = baseFont == "Symbol" || baseFont == "ZapfDingbats";
      }
      // Stored even when null, so a missing file is tried only once.
      found = loaded.emplace(baseFont, std::move(metrics)).first;
    }
    return found->second.get();
  }
  return nullptr;
}
