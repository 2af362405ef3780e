/*
 * Builds one cache entry per font from the host's font data. After reading the name and metrics,
 * GetFontCacheEntry branches on the subtype: Type3, simple and Type0 fonts each fill in widths,
 * width statistics and glyph names. The names come from a base encoding table, the font's own
 * encoding or its Differences array. The space width is computed last, and the entry is then
 * linked at the head of the cache's list and indexed by font. Host reads that may fail run inside
 * RunGuarded, and on failure a fallback value is kept.
 */
#include "reader/FontCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/hostapi/HostFrame.h"
#include "reader/CMapTables.h"
#include "reader/GlyphNames.h"
#include "reader/GlyphNumbers.h"

namespace {

// These are bits of the descriptor's Flags, which GetFontCacheEntry turns into allCaps and
// smallCaps.
constexpr std::int32_t kAllCap = 0x10000;
constexpr std::int32_t kSmallCap = 0x20000;

bool Known(CosValue dict, const char* key) {
  return CallHost<cosobj::DictKnown>(dict, AtomOf(key)) != 0;
}
CosValue Get(CosValue dict, const char* key) {
  return CallHost<cosobj::DictGet>(dict, AtomOf(key));
}

void CopyName(char (&target)[kGlyphNameSize], const char* name) {
  // A name longer than the slot is cut, and the explicit terminator covers the case where strncpy
  // fills the whole slot.
  std::strncpy(target, name, kGlyphNameSize - 1);
  target[kGlyphNameSize - 1] = '\0';
}

void SetGlyphNames(FontCacheEntry& entry, const char* const table[256]) {
  for (int code = 0; code < 256; ++code) CopyName(entry.glyphNames[code], table[code]);
}

// A positive width never rounds to 0, which would stand for "unknown".
std::int16_t WidthStat(double width) {
  // Example: 0.4 rounds to 0 and is lifted to 1, while 40000 is clamped to 32767.
  if (width <= 0) return 0;
  return static_cast<std::int16_t>(std::clamp<double>(std::floor(width + 0.5), 1, 32767));
}

// Maximum and average of the positive widths, where the record has none; 0 becomes fallback.
template <class Widths>
void CompleteWidthStats(FontMetrics& metrics, const Widths& widths, std::int16_t fallback) {
  // This runs only when a statistic is missing. The maximum starts from the record's value, so a
  // larger recorded maximum survives, while the average is replaced whenever a positive width
  // exists. Example: widths {0, 500, 700} with empty statistics give max 700 and average 600.
  if (metrics.maxWidth == 0 || metrics.avgWidth == 0) {
    double max = metrics.maxWidth;
    double sum = 0;
    int count = 0;
    for (double w : widths) {
      if (w <= 0) continue;
      max = std::max(max, w);
      sum += w;
      ++count;
    }
    metrics.maxWidth = WidthStat(max);
    if (count > 0) metrics.avgWidth = WidthStat(sum / count);
  }
  if (metrics.maxWidth == 0) metrics.maxWidth = fallback;
  if (metrics.avgWidth == 0) metrics.avgWidth = fallback;
}

// The smallest nonzero width below start; start when there is none.
template <class Widths>
std::int16_t MinimumWidth(const Widths& widths, double start) {
  double min = start;
  for (double w : widths) {
    // Negative widths count too, so {0, 250, 600} with start 1000 gives 250.
    if (w != 0 && w < min) min = w;
  }
  return static_cast<std::int16_t>(std::clamp<double>(std::floor(min + 0.5), -32768, 32767));
}

void ReadNameAndMetrics(FontCacheEntry& entry, FontHandle font) {
  CallHost<pdmodel::FontMetricsOf>(font, &entry.metrics,
                                   static_cast<std::int32_t>(sizeof entry.metrics));
  char name[kFontNameSize] = {};
  CallHost<pdmodel::FontName>(font, name, kFontNameSize);
  name[kFontNameSize - 1] = '\0';
  // A subset prefix of six characters and a '+' is dropped, so "ABCDEF+Helvetica" keeps
  // "Helvetica". The flags below compare the stripped name exactly.
  const char* base = std::strlen(name) > 7 && name[6] == '+' ? name + 7 : name;
  std::strcpy(entry.baseName, base);
  entry.isSymbol = std::strcmp(base, "Symbol") == 0;
  entry.isZapfDingbats = std::strcmp(base, "ZapfDingbats") == 0;
  entry.isWingDings = std::strcmp(base, "WingDings") == 0;
}

// Overwrites the names the font's own encoding gives (Differences included); whether it gave any.
bool ApplyOwnEncoding(FontCacheEntry& entry, FontHandle font) {
  const char* const* names = CallHost<pdmodel::FontOwnEncoding>(font);
  if (names == nullptr) return false;
  bool any = false;
  for (int code = 0; code < 256; ++code) {
    // A null name leaves whatever the base table put at that code.
    if (names[code] == nullptr) continue;
    CopyName(entry.glyphNames[code], names[code]);
    any = true;
  }
  // The host's array is handed back only after every name has been copied out of it.
  CallHost<pdmodel::ReleaseFontOwnEncoding>(font, names);
  return any;
}

// A symbolic font whose program names its glyphs: its codes decode by those names, and a code it
// names none keeps its byte.
void ApplyProgramNames(FontCacheEntry& entry, FontHandle font) {
  char kept[256][kGlyphNameSize];
  std::memcpy(kept, entry.glyphNames, sizeof kept);
  // Every code starts as .notdef, so only the codes the program names change. When it names none,
  // the saved table is restored whole.
  for (auto& name : entry.glyphNames) CopyName(name, ".notdef");
  entry.namedByProgram = ApplyOwnEncoding(entry, font);
  if (!entry.namedByProgram) std::memcpy(entry.glyphNames, kept, sizeof kept);
}

void BuildType3(FontCacheEntry& entry, FontHandle font, CosValue dict) {
  entry.isType3 = true;
  entry.hasToUnicode = Known(dict, "ToUnicode");
  entry.hasDifferences = HasDifferences(dict);
  // The metrics read by ReadNameAndMetrics are discarded here, and a Type3 font is always flagged
  // symbolic.
  entry.metrics = FontMetrics{};
  entry.metrics.flags = kFontSymbolic;
  CallHost<pdmodel::FontBox>(font, &entry.metrics.fontBox);
  ReadType3Widths(font, entry.type3Widths);
  CompleteWidthStats(entry.metrics, entry.type3Widths, 1000);
  entry.minWidth = MinimumWidth(entry.type3Widths, 1000);
  CallHost<pdmodel::Type3FontMatrix>(font, &entry.type3Matrix);
  entry.type3Use = kType3Ordinary;
  std::int32_t first = -1;
  std::int32_t last = -1;
  // A nonzero RunGuarded result resets both values to -1, so a font whose FirstChar or LastChar
  // cannot be read is never marked single-glyph.
  if (RunGuarded([&] {
        first = CallHost<cosobj::IntegerValue>(Get(dict, "FirstChar"));
        last = CallHost<cosobj::IntegerValue>(Get(dict, "LastChar"));
      })) {
    first = last = -1;
  }
  if (first == last && first != -1) entry.type3Use = kType3SingleGlyph;
  if (entry.hasDifferences) ApplyDifferences(entry, dict);
}

// The base encoding of a Roman font: 0 MacRoman, 2 WinAnsi, 3 Standard (1 and 4 as the host gives).
int RomanBaseEncoding(std::int32_t encodingIndex, std::int32_t flags, CosValue dict) {
  if (encodingIndex >= 0 && encodingIndex < kEncodingOwn) return encodingIndex;
  // Indices from 0 up to below kEncodingOwn are used directly. Below 0, the default follows the
  // nonsymbolic flag. From kEncodingOwn up, the dictionary's BaseEncoding name may override it.
  // Example: -1 with the nonsymbolic flag gives Standard.
  int base = (flags & kFontNonsymbolic) != 0 ? kEncodingStandard : kEncodingWinAnsi;
  if (encodingIndex < kEncodingOwn) return base;
  std::string name;
  RunGuarded([&] {
    Atom atom = CallHost<cosobj::NameValue>(Get(Get(dict, "Encoding"), "BaseEncoding"));
    name = CallHost<base::StringFromAtom>(atom);
  });
  // A missing or unknown BaseEncoding leaves the name unmatched and keeps the default.
  if (name == "StandardEncoding") base = kEncodingStandard;
  else if (name == "MacRomanEncoding") base = kEncodingMacRoman;
  else if (name == "WinAnsiEncoding") base = kEncodingWinAnsi;
  return base;
}

const char* const* BaseEncodingTable(int base) {
  switch (base) {
    case kEncodingMacRoman: return gMacRomanEncoding;
    case kEncodingStandard: return gStandardEncoding;
    default: return gWinAnsiEncoding;  // also for the host's MacExpert and PDFDoc encodings
  }
}

void BuildSimple(FontCacheEntry& entry, FontHandle font, CosValue dict) {
  entry.hasToUnicode = Known(dict, "ToUnicode");
  entry.hasDifferences = HasDifferences(dict);
  entry.charSetKind = CallHost<pdmodel::FontCharSetKind>(font);
  const std::int32_t encodingIndex = CallHost<pdmodel::FontEncodingIndex>(font);
  // charSetKind 1 is the Roman case handled below; any other kind is flagged symbolic.
  if (entry.charSetKind == 1) entry.metrics.flags &= ~kFontSymbolic;
  else entry.metrics.flags |= kFontSymbolic;
  CallHost<pdmodel::FontWidths>(font, entry.widths);
  entry.minWidth = MinimumWidth(entry.widths, 1000);
  CompleteWidthStats(entry.metrics, entry.widths, 1000);
  // Roman fonts take a base table and then their own encoding on top. Other fonts use Differences
  // when present; otherwise they take a table chosen by font name, then the own encoding for
  // Symbol and ZapfDingbats or the program's glyph names for the rest.
  if (entry.charSetKind == 1) {
    SetGlyphNames(entry,
                  BaseEncodingTable(RomanBaseEncoding(encodingIndex, entry.metrics.flags, dict)));
    if (encodingIndex >= kEncodingOwn) ApplyOwnEncoding(entry, font);
  } else if (entry.hasDifferences) {
    ApplyDifferences(entry, dict);
  } else {
    SetGlyphNames(entry, entry.isSymbol         ? gSymbolEncoding
                         : entry.isZapfDingbats ? gZapfDingbatsEncoding
                                                : gWinAnsiEncoding);
    if ((entry.isSymbol || entry.isZapfDingbats) && encodingIndex >= kEncodingOwn)
      ApplyOwnEncoding(entry, font);
    else if (encodingIndex >= kEncodingOwn) ApplyProgramNames(entry, font);
  }
}

void BuildType0(FontCacheEntry& entry, FontHandle descendant, CosValue dict, FontHandle font) {
  entry.hasToUnicode = Known(dict, "ToUnicode");
  entry.hasDifferences = HasDifferences(dict);
  entry.cmapCode = FindCMapCode(CallHost<pdmodel::Type0EncodingName>(font));
  // The CMap is loaded before any code of this font is mapped, and an odd code marks the font
  // vertical.
  if (entry.cmapCode >= 0) LoadCMap(entry.cmapCode);
  entry.cidTable = ReadCIDWidths(descendant, entry.highestCID, entry.defaultMetrics);
  entry.vertical = entry.cmapCode >= 0 && entry.cmapCode % 2 == 1;
  std::vector<double> widths;
  for (const CIDMetrics& m : entry.cidTable) widths.push_back(m.w0);
  // A result of 9999 means that no width is nonzero, and the default w0 is used instead.
  entry.minWidth = MinimumWidth(widths, 9999);
  if (entry.minWidth == 9999) entry.minWidth = static_cast<std::int16_t>(entry.defaultMetrics.w0);
  CompleteWidthStats(entry.metrics, widths, static_cast<std::int16_t>(entry.defaultMetrics.w0));
}

}  // namespace

FontCacheEntry* FindFontCacheEntry(const FontCache& cache, FontHandle font) {
  const auto found = cache.byFont.find(font);
  return found == cache.byFont.end() ? nullptr : found->second;
}

FontCacheEntry* GetFontCacheEntry(FontCache& cache, FontHandle font) {
  if (FindFontCacheEntry(cache, font) != nullptr) return nullptr;
  auto entry = std::make_unique<FontCacheEntry>();
  entry->font = font;
  entry->producer = cache.producer;
  entry->subtype = CallHost<pdmodel::FontSubtype>(font);
  const std::string subtype = CallHost<base::StringFromAtom>(entry->subtype);
  const bool type0 = subtype == "Type0";
  // A Type0 font's name and metrics are read from its descendant font.
  FontHandle descendant = type0 ? CallHost<pdmodel::DescendantFont>(font) : nullptr;
  ReadNameAndMetrics(*entry, descendant != nullptr ? descendant : font);
  CosValue dict = CallHost<pdmodel::FontDictionary>(font);
  if (subtype == "Type3") BuildType3(*entry, font, dict);
  else if (subtype == "Type1" || subtype == "TrueType" || subtype == "MMType1")
    BuildSimple(*entry, font, dict);
  else if (type0 && descendant != nullptr) BuildType0(*entry, descendant, dict, font);
  else return nullptr;
  // This point is reached only for a built entry; for an unsupported subtype the unique_ptr has
  // already discarded the entry unfiled.
  std::int32_t flags = 0;
  if (ReadDescriptorFlags(font, flags)) {
    entry->allCaps = (flags & kAllCap) != 0;
    entry->smallCaps = (flags & kSmallCap) != 0;
  }
  // The space width is computed last because it reads the glyph names, widths and average width
  // that the builders set.
  entry->spaceWidth = ComputeSpaceWidth(*entry);
  cache.byFont.emplace(font, entry.get());
  // The list owns the entries through next, newest first, while byFont holds non-owning pointers
  // into it.
  entry->next = std::move(cache.newest);
  cache.newest = std::move(entry);
  return cache.newest.get();
}

void ReadType3Widths(FontHandle font, float widths[256]) {
  // Codes that get no width stay 0.
  std::fill(widths, widths + 256, 0.0f);
  CosValue dict = CallHost<pdmodel::FontDictionary>(font);
  std::int32_t first = 0;
  if (RunGuarded([&] { first = CallHost<cosobj::IntegerValue>(Get(dict, "FirstChar")); }))
    first = 0;
  RunGuarded([&] {
    CosValue array = Get(dict, "Widths");
    const std::int32_t length = CallHost<cosobj::ArrayLength>(array);
    // The loop ends at the first code outside 0..255, so FirstChar 250 with ten widths fills only
    // 250..255, and a negative FirstChar fills nothing. The 64-bit sum keeps first + i from
    // overflowing.
    for (std::int32_t i = 0;
         i < length && first + std::int64_t{i} >= 0 && first + std::int64_t{i} <= 255; ++i) {
      CosValue item = CallHost<cosobj::ArrayGet>(array, i);
      widths[first + i] =
          CallHost<cosobj::Type>(item) == kCosFixed
              ? static_cast<float>(FixedToDouble(CallHost<cosobj::FixedValue>(item)))
              : static_cast<float>(CallHost<cosobj::IntegerValue>(item));
    }
  });
}

std::int16_t ComputeSpaceWidth(const FontCacheEntry& entry) {
  const std::string subtype = CallHost<base::StringFromAtom>(entry.subtype);
  double width = 0;
  if (subtype == "Type3") {
    width = entry.type3Widths[32];
  } else if (subtype == "Type0") {
    width = entry.metrics.avgWidth;
  } else {
    int code = 32;
    // Roman fonts use the lowest code named "space"; other simple fonts, and Roman fonts with no
    // such name, use code 32.
    if (entry.charSetKind == 1) {
      for (int c = 0; c < 256; ++c) {
        if (std::strcmp(entry.glyphNames[c], "space") == 0) {
          code = c;
          break;
        }
      }
    }
    width = entry.widths[code];
  }
  const std::int16_t rounded =
      static_cast<std::int16_t>(std::clamp<double>(std::floor(width + 0.5), -32768, 32767));
  // A width that rounds to 0 falls back to the average width.
  return rounded == 0 ? entry.metrics.avgWidth : rounded;
}

std::int16_t ReadDescriptorFlags(FontHandle font, std::int32_t& flags) {
  std::int16_t read = 0;
  RunGuarded([&] {
    CosValue dict = CallHost<pdmodel::FontDictionary>(font);
    // flags is left untouched and 0 is returned when a key is missing, the value is not an integer
    // or a host call fails.
    if (!Known(dict, "FontDescriptor")) return;
    CosValue descriptor = Get(dict, "FontDescriptor");
    if (!Known(descriptor, "Flags")) return;
    CosValue value = Get(descriptor, "Flags");
    if (CallHost<cosobj::Type>(value) != kCosInteger) return;
    flags = CallHost<cosobj::IntegerValue>(value);
    read = 1;
  });
  return read;
}

bool HasDifferences(CosValue fontDict) {
  bool has = false;
  RunGuarded([&] {
    has = Known(fontDict, "Encoding") && Known(Get(fontDict, "Encoding"), "Differences");
  });
  return has;
}

void ApplyDifferences(FontCacheEntry& entry, CosValue fontDict) {
  // The base table is Symbol or ZapfDingbats for those fonts, WinAnsi for WingDings, MacRoman for
  // documents from a Macintosh producer and WinAnsi otherwise.
  const char* const* base = entry.isSymbol                         ? gSymbolEncoding
                            : entry.isZapfDingbats                 ? gZapfDingbatsEncoding
                            : entry.isWingDings                    ? gWinAnsiEncoding
                            : entry.producer == PRODUCER_MACINTOSH ? gMacRomanEncoding
                                                                   : gWinAnsiEncoding;
  if (IsNullCosValue(fontDict) || !entry.hasDifferences) return;
  // All 256 names are reset to the base table before the array is walked, so codes it does not
  // mention lose any names set earlier.
  SetGlyphNames(entry, base);
  RunGuarded([&] {
    CosValue differences = Get(Get(fontDict, "Encoding"), "Differences");
    if (CallHost<cosobj::Type>(differences) != kCosArray) return;
    int radix = DetectGlyphNumberRadix(differences);
    // A detected radix of 0 falls back to decimal.
    if (radix == 0) radix = 10;
    std::int64_t code = 0;
    for (std::int32_t i = 0, n = CallHost<cosobj::ArrayLength>(differences); i < n; ++i) {
      CosValue item = CallHost<cosobj::ArrayGet>(differences, i);
      const std::int32_t type = CallHost<cosobj::Type>(item);
      if (type == kCosInteger) {
        // An integer sets the code of the next name, and each following name takes the next code,
        // so [32 /space /a] gives 32 space and 33 a.
        code = CallHost<cosobj::IntegerValue>(item);
        continue;
      }
      if (type != kCosName) continue;
      const char* name = CallHost<base::StringFromAtom>(CallHost<cosobj::NameValue>(item));
      const int start = GlyphNumberStart(name);
      // A positive GlyphNumberStart means the name carries a number, which is read in the detected
      // radix; the code then takes the base table's name at that number.
      int number = start > 0 ? ParseGlyphNumber(name, start, radix) : -1;
      // Type3 fonts often name their glyphs by code; such a name is no dingbat there.
      if (start == 0 && entry.isType3) number = Type3GlyphNumber(name);
      if (code >= 0 && code <= 255) {
        // A number outside 0..255, or a name FindBuiltInEncoding does not know, leaves the base
        // name. Codes outside 0..255 are skipped but still advance.
        if (number >= 0 && number <= 255) CopyName(entry.glyphNames[code], base[number]);
        else if (FindBuiltInEncoding(name) >= 0) CopyName(entry.glyphNames[code], name);
      }
      ++code;
    }
  });
}
