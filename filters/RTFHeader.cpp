// The RTF header: the code page, the font table with each PDF font's Windows name, the colour
// table.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "filters/FontNames.h"
#include "filters/RTFParts.h"
#include "filters/RTFWriter.h"
#include "platform/win/CodePage.h"

namespace {

// The Shift-JIS name of the Japanese system serif font.
constexpr const char* kJapaneseDefaultFont =
    "{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9;}";
constexpr const char* kDefaultFont = "{\\f0\\froman\\fcharset0 Times New Roman;}";
constexpr size_t kHexEscape = 4;  // "\'hh"

const char* FontFamily(const CFontStyle& style) {
  if (style.Kind == FONT_TYPE0) return "\\fnil";
  if ((style.Flags & STYLE_SYMBOLIC) != 0) return "\\ftech";
  const bool fixedPitch = (style.Flags & STYLE_FIXED_PITCH) != 0;
  if ((style.Flags & STYLE_SERIF) != 0) return fixedPitch ? "\\fmodern" : "\\froman";
  return fixedPitch ? "\\fnil" : "\\fswiss";
}

// Runs of a style without its script's code page are converted with 1252, so they are Western text
// whatever the script says.
int FontCharset(const CFontStyle& style, int codePage) {
  if ((style.Flags & STYLE_SCRIPT_CODE_PAGE) == 0) return 0;
  return style.GetScriptCharset(codePage == static_cast<int>(kCodePageJapanese) ? 128 : 0);
}

// A name as text of the font table: the characters that end or open a group, end the entry or start
// a control word are escaped, as are control bytes.
std::string EscapeFontName(std::string_view name) {
  std::string escaped;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
      escaped += '\\';
      escaped += c;
    } else if (c == ';' || byte < 0x20) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\'%02x", byte);
      escaped += hex;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

const FontListEntry* FindCustomMapping(const FontListEntry* map, std::string_view name) {
  for (const FontListEntry* entry = map; entry != nullptr; entry = entry->link) {
    if (FieldText(entry->name) == name) return entry;
  }
  return nullptr;
}

// The entry the mapping schemes work on: the cleaned name, cut to fit the entry's field (a name of
// escapes only at a whole escape), and the flags the style's own flags give.
FontListEntry MappingEntry(const CFontStyle& style, const std::string& cleaned) {
  FontListEntry entry{};
  size_t length = std::min(cleaned.size(), sizeof entry.name - 1);
  if (IsHexFontName(style)) length -= length % kHexEscape;
  cleaned.copy(entry.name, length);
  entry.flags = ((style.Flags & STYLE_FIXED_PITCH) != 0 ? kFontFixedPitch : 0u) |
                ((style.Flags & STYLE_SERIF) != 0 ? kFontSerif : 0u) |
                ((style.Flags & STYLE_SYMBOLIC) != 0 ? kFontSymbol : 0u) |
                (style.Kind == FONT_TRUETYPE ? kFontTrueType : 0u);
  return entry;
}

// A custom mapping is looked up under the cleaned name and then under the name the font mapping
// dialog stores it by.
std::string WindowsFontName(const CFontStyle& style, const std::string& cleaned,
                            const FontListEntry& entry, const RTFExportPrefs& prefs) {
  const FontListEntry* custom = FindCustomMapping(prefs.customFontMap, FieldText(entry.name));
  if (custom == nullptr) {
    const std::string listed =
        StripFontNameSuffix(PdfFontNameBytes(style).substr(0, kListedFontNameSize - 1));
    custom = FindCustomMapping(prefs.customFontMap, listed);
  }
  if (custom != nullptr) return std::string(FieldText(custom->mappedName));
  switch (prefs.FontMapType) {
    case 0: return style.FaceName.GetLength() != 0 ? style.FaceName.GetNarrowString() : cleaned;
    case 1: return MapFontName(entry, prefs.installedFonts, prefs.TrueTypeOnly != 0, false);
    case 2: return MapFontName(entry, prefs.installedFonts, prefs.TrueTypeOnly != 0, true);
    default: return "";
  }
}

// The name as the font table holds it; a name of escapes that stayed the font's own is written as
// it is.
std::string FontTableName(const CFontStyle& style, const RTFExportPrefs& prefs) {
  const std::string cleaned = RTFCleanFontName(style);
  const FontListEntry entry = MappingEntry(style, cleaned);
  const std::string name = WindowsFontName(style, cleaned, entry, prefs);
  if (IsHexFontName(style) && (name == cleaned || name == FieldText(entry.name))) return name;
  return EscapeFontName(name);
}

}  // namespace

void RTFWriteHeader(const RTFTables& tables, COutputStream* stream, const RTFExportPrefs& prefs) {
  if (stream == nullptr) return;
  WriteNumber(*stream, "{\\rtf\\ansi\\ansicpg", tables.codePage);
  stream->Write("\\deff0{\\fonttbl");
  stream->Write(tables.codePage == static_cast<int>(kCodePageJapanese) ? kJapaneseDefaultFont
                                                                       : kDefaultFont);
  for (int i = 1; i <= tables.fontCount; ++i) {
    const CFontStyle& style = *tables.fonts[i];
    WriteNumber(*stream, "{\\f", i);
    stream->Write(FontFamily(style));
    WriteNumber(*stream, "\\fcharset", FontCharset(style, tables.codePage));
    stream->Write(" ");
    stream->Write(FontTableName(style, prefs));
    stream->Write(";}");
  }
  stream->Write("}{\\colortbl;");
  for (int i = 1; i <= tables.colorCount; ++i) {
    const ColorRef color = tables.colors[i];
    char entry[48];
    std::snprintf(entry, sizeof entry, "\\red%u\\green%u\\blue%u;", color & 0xFF,
                  (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    stream->Write(entry);
  }
  stream->Write("}");
}
