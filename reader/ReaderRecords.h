// Records the page reader's parts share: the font cache entry with its CID metrics, and the
// platform that produced the document being read.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/WideString.h"
#include "platform/hostapi/PDModel.h"

enum ProducerPlatform {
  PRODUCER_UNKNOWN = 0,
  PRODUCER_WINDOWS = 1,
  PRODUCER_MACINTOSH = 2,
  PRODUCER_SOLARIS = 3,
};

// Metrics of one CID of a composite font (or of one code of a simple font, where only w0 is set),
// in glyph units. w0 is a float so that Type3 widths keep their fraction; w1y is positive downward.
struct CIDMetrics {
  float w0;
  std::int16_t w1y;
  std::int16_t vx;
  std::int16_t vy;
};

constexpr int kGlyphNameSize = 32;  // 31 characters and the terminator
constexpr int kFontNameSize = 64;

// Type3 use: how the text reader treats a Type3 font.
constexpr std::int32_t kType3Disabled = 0;
constexpr std::int32_t kType3SingleGlyph = 1;
constexpr std::int32_t kType3Ordinary = 2;

// What the phrase emission reads from a font's subtype and name, kept from the font's first run. It
// holds while the subtype and name it was made from are the entry's.
struct FontNameStyle {
  bool made = false;
  Atom subtype = 0;
  char baseName[kFontNameSize] = {};
  int kind = 0;
  bool euro = false;     // one of the Euro fonts
  unsigned flags = 0;    // bold and italic from the name
  bool cjkBold = false;  // a weight mark that means bold in a Japanese font
  CWideString pdfName;   // the name without a style suffix
};

// One font of the page being read; the host is asked about it once, when the entry is made.
struct FontCacheEntry {
  FontCacheEntry() = default;
  FontCacheEntry(const FontCacheEntry&) = delete;
  FontCacheEntry& operator=(const FontCacheEntry&) = delete;
  ~FontCacheEntry() {  // unlinks the rest of the list without recursing through it
    while (next) next = std::move(next->next);
  }

  std::unique_ptr<FontCacheEntry> next;
  FontHandle font = nullptr;
  ProducerPlatform producer = PRODUCER_UNKNOWN;  // of the document the font is in
  Atom subtype = 0;
  bool isType3 = false;               // the subtype, for readers that ask no host
  char baseName[kFontNameSize] = {};  // without a subset prefix
  FontMetrics metrics{};
  std::int16_t minWidth = 0;
  std::int16_t spaceWidth = 0;
  std::int16_t hasToUnicode = 0;
  std::int16_t hasDifferences = 0;
  std::int16_t allCaps = 0;
  std::int16_t smallCaps = 0;
  std::int16_t isSymbol = 0;
  std::int16_t isZapfDingbats = 0;
  std::int16_t isWingDings = 0;
  std::int16_t charSetKind = 0;
  std::int16_t namedByProgram = 0;  // a symbolic font's names come from its program: decode by them
  char glyphNames[256][kGlyphNameSize] = {};
  // Per code, the unit its glyph name decodes to, kept from its first decoding; 0 until then.
  mutable std::uint16_t nameUnits[256] = {};
  std::int16_t widths[256] = {};
  FixedMatrix type3Matrix{};
  float type3Widths[256] = {};  // in the Type3 font's glyph space
  std::int32_t type3Use = kType3Disabled;
  std::int32_t cmapCode = -1;
  std::vector<CIDMetrics> cidTable;  // by CID, 0..highestCID; empty when reading failed
  CIDMetrics defaultMetrics{};
  std::int32_t highestCID = 0;
  std::int16_t vertical = 0;
  FontNameStyle nameStyle;
};
