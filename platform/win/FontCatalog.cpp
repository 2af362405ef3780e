/*
 * Turns the list of installed font files into families, named and classified the way the platform
 * would do it. ScanInstalledFonts takes each file and face index from ListFontFiles. It reuses a
 * kept description when the file's stat identity is unchanged, and otherwise opens the file with
 * FreeType through DescribeFace. Usable faces are then grouped by family name. The descriptions
 * are saved back through the description cache and are also kept in a process-wide static for the
 * next scan. InstalledFamily::Select picks one face of a family by slant, weight and name table.
 */
#include "platform/win/FontCatalog.h"

#include <ft2build.h>
#include <sys/stat.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <map>
#include <memory>

#include "platform/win/FontDescriptionCache.h"
#include "platform/win/FontEnumeration.h"
#include "platform/win/FontFile.h"
#include "platform/win/FontListing.h"

namespace {

// Made when the first font file needs describing.
struct FreeTypeLibrary {
  // Stays null when every file's kept description is reused, and then nothing is freed.
  FT_Library library = nullptr;
  FreeTypeLibrary() = default;
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
  ~FreeTypeLibrary() {
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

// A name string as 8-bit text: UTF-16 units above 255 cannot be narrowed and become '?'.
std::string NarrowName(const FT_SfntName& name) {
  std::string text;
  if (name.platform_id == TT_PLATFORM_MICROSOFT) {
    for (FT_UInt i = 0; i + 1 < name.string_len; i += 2) {
      // Microsoft-platform names are UTF-16 big-endian: bytes 0x00 0x41 give unit 65, 'A'. The
      // loop bound drops an odd trailing byte.
      unsigned unit = name.string[i] << 8 | name.string[i + 1];
      text += static_cast<char>(unit < 256 ? unit : '?');
    }
  } else {
    // Other platforms' bytes are taken as they are, with no conversion.
    text.assign(reinterpret_cast<const char*>(name.string), name.string_len);
  }
  return text;
}

// The family a TrueType font is listed under: name 1, US English first.
std::string LegacyFamilyName(FT_Face face) {
  int best = 0;
  std::string family;
  for (FT_UInt i = 0, count = FT_Get_Sfnt_Name_Count(face); i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != TT_NAME_ID_FONT_FAMILY) continue;
    // Rank 3 is a Microsoft symbol or Unicode record in US English, 2 is the same encodings in
    // another language, and 1 is Macintosh Roman English. Rank 0 (any other record) never replaces
    // anything, so an empty result means no such record exists.
    int rank = 0;
    if (name.platform_id == TT_PLATFORM_MICROSOFT && name.encoding_id <= TT_MS_ID_UNICODE_CS) {
      rank = name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES ? 3 : 2;
    } else if (name.platform_id == TT_PLATFORM_MACINTOSH && name.encoding_id == TT_MAC_ID_ROMAN &&
               name.language_id == TT_MAC_LANGID_ENGLISH) {
      rank = 1;
    }
    // The comparison is strictly greater, so among records of equal rank the first one in the
    // table wins.
    if (rank > best) {
      best = rank;
      family = NarrowName(name);
    }
  }
  return family;
}

// Builds the character sets from the OS/2 code page bits. For example, ulCodePageRange1 =
// 0x00000005 sets bits 0 and 2, giving ANSI and Russian. Bits that are not in the table are
// ignored.
std::vector<std::uint8_t> CharSetsOf(FT_Face face, const TT_OS2* os2) {
  static constexpr std::pair<int, std::uint8_t> kCodePageBits[] = {
      {0, kAnsiCharset},    {1, kEastEuropeCharset},   {2, kRussianCharset},
      {3, kGreekCharset},   {4, kTurkishCharset},      {5, kHebrewCharset},
      {6, kArabicCharset},  {7, kBalticCharset},       {8, kVietnameseCharset},
      {16, kThaiCharset},   {17, kShiftJisCharset},    {18, kGb2312Charset},
      {19, kHangulCharset}, {20, kChineseBig5Charset}, {21, kJohabCharset},
      {31, kSymbolCharset},
  };
  std::vector<std::uint8_t> charSets;
  // FreeType marks a missing OS/2 table with version 0xFFFF, and version 0 tables have no code
  // page fields.
  if (os2 != nullptr && os2->version != 0xFFFF && os2->version >= 1) {
    for (auto [bit, charSet] : kCodePageBits) {
      if (os2->ulCodePageRange1 >> bit & 1) charSets.push_back(charSet);
    }
  }
  // Without usable bits, a Unicode charmap that maps 'A' means ANSI, and anything else means
  // Symbol. Selecting the charmap changes the face's active charmap; the face is closed right
  // after describing.
  if (charSets.empty()) {
    bool latin =
        FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0 && FT_Get_Char_Index(face, 'A') != 0;
    charSets.push_back(latin ? kAnsiCharset : kSymbolCharset);
  }
  return charSets;
}

// The family nibble, from the PANOSE classification first and the IBM family class second.
std::uint8_t FamilyOf(const TT_OS2* os2, bool fixedPitch) {
  // A monospaced font is Modern whatever its classification says.
  if (fixedPitch) return kFamilyModern;
  if (os2 == nullptr || os2->version == 0xFFFF) return kFamilyDontCare;
  const FT_Byte* panose = os2->panose;
  // PANOSE family kind 2 splits on serif style: 11 and above become Swiss, 2 to 10 become Roman.
  // Values 0 or 1 fall through to the IBM class.
  if (panose[0] == 2 && panose[1] >= 2) return panose[1] >= 11 ? kFamilySwiss : kFamilyRoman;
  if (panose[0] == 3) return kFamilyScript;
  if (panose[0] == 4 || panose[0] == 5) return kFamilyDecorative;
  // The high byte of sFamilyClass is the class; for example, 0x0805 gives 8, which is Swiss. Class
  // 0 and unlisted classes give DontCare.
  switch (os2->sFamilyClass >> 8) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7: return kFamilyRoman;
    case 8: return kFamilySwiss;
    case 10: return kFamilyScript;
    case 9:
    case 12: return kFamilyDecorative;
    default: return kFamilyDontCare;
  }
}

// Uses two calls: the first, with a null buffer, only asks for the length. A failing second read
// leaves the table empty rather than partly filled.
std::vector<std::uint8_t> NameTableOf(FT_Face face) {
  std::vector<std::uint8_t> table;
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(face, TTAG_name, 0, nullptr, &length) == 0 && length > 0) {
    table.resize(length);
    if (FT_Load_Sfnt_Table(face, TTAG_name, 0, table.data(), &length) != 0) table.clear();
  }
  return table;
}

// Fills out and family from face index of file, and returns true only for a scalable face whose
// family name is non-empty. out may be partly filled even when false is returned. The face is
// closed before every return after it opened.
bool DescribeFace(FT_Library library, const std::string& file, int index, std::string& family,
                  InstalledFace& out) {
  FT_Face face = nullptr;
  if (OpenFontFile(library, file, index, &face) != 0) return false;
  bool usable = FT_IS_SCALABLE(face);
  if (usable) {
    out.file = file;
    out.index = index;
    out.sfnt = FT_IS_SFNT(face);
    out.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    out.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    // The legacy name-table family comes first. FreeType's own family name is the fallback for
    // non-sfnt faces and for sfnt faces without a usable name 1 record.
    family = out.sfnt ? LegacyFamilyName(face) : "";
    if (family.empty() && face->family_name != nullptr) family = face->family_name;
    // Names are cut to kMaxFaceName (31) bytes, so families whose names share their first 31 bytes
    // merge in ScanInstalledFonts.
    family = family.substr(0, kMaxFaceName);
    auto* os2 =
        out.sfnt ? static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)) : nullptr;
    bool fixedPitch = FT_IS_FIXED_WIDTH(face);
    std::uint8_t familyBits = FamilyOf(os2, fixedPitch);
    out.charSets = CharSetsOf(face, os2);
    // Example: a variable-pitch Swiss TrueType face gets 0x22 here and 0x20|0x02|0x01|0x04 = 0x27
    // below. A fixed-pitch TrueType face gets 0x31 and 0x36.
    out.pitchAndFamily = familyBits | (fixedPitch ? kFixedPitch : kVariablePitch);
    out.metricPitchAndFamily = familyBits | kMetricVector |
                               (fixedPitch ? 0 : kMetricVariablePitch) |
                               (out.sfnt ? kMetricTrueType : 0);
    out.nameTable = out.sfnt ? NameTableOf(face) : std::vector<std::uint8_t>{};
    usable = !family.empty();
  }
  FT_Done_Face(face);
  return usable;
}

}  // namespace

const InstalledFace& InstalledFamily::Representative() const { return Select(false, false); }

// The cost is 4 for a slant mismatch, 2 for a weight mismatch and 1 for a face without a name
// table, so slant outweighs weight and name table together. min_element returns the first face of
// lowest cost. For example, asking for bold upright among a regular sfnt face (cost 2) and a bold
// italic sfnt face (cost 4) gives the regular one. faces must not be empty; ScanInstalledFonts
// makes a family only when it adds a face.
const InstalledFace& InstalledFamily::Select(bool bold, bool italic) const {
  auto cost = [&](const InstalledFace& face) {
    return (face.italic != italic) * 4 + (face.bold != bold) * 2 + !face.sfnt;
  };
  return *std::min_element(
      faces.begin(), faces.end(),
      [&](const InstalledFace& a, const InstalledFace& b) { return cost(a) < cost(b); });
}

namespace {

// The kept description of the font when the file is unchanged since, else a new one; described
// tells which.
const DescribedFile& Describe(FreeTypeLibrary& freeType, FontDescriptions& known,
                              const FontKey& font, bool& described) {
  // A file that cannot be stat'ed keeps a zeroed identity and is always described again.
  struct stat identity {};
  const bool present = stat(font.first.c_str(), &identity) == 0;
  auto found = known.find(font);
  // Returns a reference into known, which stays valid while known lives because std::map
  // insertions never move elements.
  if (present && found != known.end() && SameFile(found->second.identity, identity))
    return found->second;
  DescribedFile file;
  file.identity = identity;
  // If FreeType cannot be initialized, each new description is unusable, but it is still stored
  // and flagged as described.
  if (freeType.library == nullptr) FT_Init_FreeType(&freeType.library);
  file.usable = freeType.library != nullptr &&
                DescribeFace(freeType.library, font.first, font.second, file.family, file.face);
  // Set on every fresh description, so ScanInstalledFonts knows the cache on disk is out of date.
  described = true;
  return known[font] = std::move(file);
}

}  // namespace

std::vector<InstalledFamily> ScanInstalledFonts() {
  // Every process enumerates at least twice (the preferences' font list, the installed-font map).
  // The last scan stands in when the kept file cannot be read, and while the kept file is still the
  // one this process last read or wrote: reading it again would cost more than the rest of the
  // scan.
  static FontDescriptions lastScan;
  // Holds the identity of the description file right after this process last loaded or saved it;
  // it is zeroed when there was no file.
  static struct stat lastFile {};
  const std::string path = FontDescriptionsPath();
  struct stat now {};
  // same means the file is still the one this process last read or wrote, and the last scan is in
  // memory, so the file is not read again.
  const bool same = !path.empty() && !lastScan.empty() && stat(path.c_str(), &now) == 0 &&
                    SameFile(now, lastFile);
  // known comes from disk unless same is true or there is no cache path; a missing or damaged file
  // loads as empty.
  FontDescriptions known = same || path.empty() ? FontDescriptions{} : LoadFontDescriptions(path);
  // kept means the disk holds a usable description set; when it is false, the result is always
  // saved.
  const bool kept = same || !known.empty();
  // An empty load falls back on the last scan. It is moved out because lastScan is replaced below.
  if (known.empty()) known = std::move(lastScan);
  // listed gets every file of this listing, reused or new, so it is what gets saved and kept.
  // known may hold more entries, for fonts that have since been removed.
  FontDescriptions listed;
  std::map<std::string, InstalledFamily> families;
  FreeTypeLibrary freeType;
  bool described = false;
  for (const auto& font : ListFontFiles()) {
    const DescribedFile& file = Describe(freeType, known, font, described);
    listed[font] = file;
    if (!file.usable) continue;
    // Faces are grouped by their truncated family name. The map's order makes the returned vector
    // sorted by byte-wise name comparison.
    InstalledFamily& entry = families[file.family];
    entry.name = file.family;
    entry.faces.push_back(file.face);
  }
  // Only the files listed now are kept.
  if (!path.empty() && (!kept || described || listed.size() != known.size()))
    SaveFontDescriptions(path, listed);
  // lastFile is recorded after any save, so the next scan in this process skips reading a file it
  // wrote or read itself; a stat failure zeroes it. The save above happens when nothing usable was
  // on disk, when a file was described afresh, or when known held more entries than listed (say
  // 120 against 118).
  if (path.empty() || stat(path.c_str(), &lastFile) != 0) lastFile = {};
  lastScan = std::move(listed);
  std::vector<InstalledFamily> sorted;
  for (auto& [name, family] : families) sorted.push_back(std::move(family));
  return sorted;
}
