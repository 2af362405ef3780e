#include "reader/SimpleFontDecoding.h"

#include <array>
#include <cstring>

#include "reader/GlyphNames.h"

bool IsEuroFont(const FontCacheEntry& entry) {
  return std::strstr(entry.baseName, "EuroSans") != nullptr ||
         std::strstr(entry.baseName, "EuroSerif") != nullptr ||
         std::strstr(entry.baseName, "EuroMono") != nullptr;
}

namespace {

constexpr std::uint16_t kSpace = 0x20;
constexpr std::uint16_t kEuro = 0x20AC;

std::uint16_t UnitOrByte(int unicode, std::uint8_t byte) {
  const std::uint16_t unit = unicode < 0 ? byte : static_cast<std::uint16_t>(unicode);
  return unit == 0 ? kSpace : unit;
}

// Inner line breaks become spaces; trailing ones end the text (line feeds first, then returns).
void ReplaceLineBreaks(std::uint16_t* text, std::size_t& length) {
  for (std::uint16_t lineBreak : {std::uint16_t{0x0A}, std::uint16_t{0x0D}}) {
    for (std::size_t i = length; i-- > 0;) {
      if (text[i] != lineBreak) continue;
      if (i + 1 == length) {
        text[i] = 0;
        length = i;
      } else {
        text[i] = kSpace;
      }
    }
  }
}

using EncodingUnicodes = std::array<int, 256>;

EncodingUnicodes UnicodesOf(const char* const encoding[256]) {
  EncodingUnicodes unicodes{};
  for (int code = 0; code < 256; ++code) unicodes[code] = GlyphNameToUnicode(encoding[code]);
  return unicodes;
}

// The Unicode values of the producer encoding's names, looked up once per process.
const EncodingUnicodes& ProducerUnicodes(ProducerPlatform producer) {
  static const EncodingUnicodes macRoman = UnicodesOf(gMacRomanEncoding);
  static const EncodingUnicodes standard = UnicodesOf(gStandardEncoding);
  static const EncodingUnicodes winAnsi = UnicodesOf(gWinAnsiEncoding);
  switch (producer) {
    case PRODUCER_MACINTOSH: return macRoman;
    case PRODUCER_SOLARIS: return standard;
    default: return winAnsi;
  }
}

// The unit of the code's glyph name, else the byte. ".notdef" is in no glyph list, so both roads
// that decode by name agree on it.
std::uint16_t NamedUnit(const FontCacheEntry& entry, std::uint8_t byte) {
  std::uint16_t& unit = entry.nameUnits[byte];
  if (unit == 0) {  // never a decoded unit: a zero becomes a space
    const char* name = entry.glyphNames[byte];
    unit = UnitOrByte(std::strcmp(name, ".notdef") == 0 ? -1 : GlyphNameToUnicode(name), byte);
  }
  return unit;
}

std::uint16_t KindZeroUnit(const FontCacheEntry& entry, std::uint8_t byte) {
  if (entry.hasDifferences || entry.namedByProgram) return NamedUnit(entry, byte);
  if (entry.producer == PRODUCER_UNKNOWN || entry.isSymbol || entry.isZapfDingbats ||
      entry.isWingDings) {
    return UnitOrByte(-1, byte);
  }
  return UnitOrByte(ProducerUnicodes(entry.producer)[byte], byte);
}

}  // namespace

void DecodeSimpleString(const std::uint8_t* bytes, std::size_t count, std::uint16_t* text,
                        const FontCacheEntry& entry, CIDMetrics* widths) {
  const bool named = entry.charSetKind != 0 || entry.isSymbol || entry.isZapfDingbats;
  const bool euro = !named && IsEuroFont(entry);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t byte = bytes[i];
    const bool type3Width = !named && !euro && entry.isType3;
    widths[i] = CIDMetrics{type3Width ? entry.type3Widths[byte] : entry.widths[byte], 0, 0, 0};
    if (named) {
      text[i] = NamedUnit(entry, byte);
    } else if (euro) {
      text[i] = byte == 32 ? kSpace : kEuro;
    } else {
      text[i] = KindZeroUnit(entry, byte);
    }
  }
  text[count] = 0;
  if (named) {
    std::size_t length = count;
    ReplaceLineBreaks(text, length);
  }
}
