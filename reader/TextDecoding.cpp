#include "reader/TextDecoding.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/hostapi/Base.h"
#include "reader/CMapTables.h"
#include "reader/GlyphNames.h"
#include "reader/SimpleFontDecoding.h"

namespace {

constexpr std::uint16_t kSpace = 0x20;

// The host's translation of the bytes in host order; empty when no code of them has a mapping.
std::vector<std::uint16_t> HostUnits(FontHandle font, const std::uint8_t* bytes,
                                     std::int32_t count) {
  const std::int32_t n = CallHost<pdmodel::FontToUnicode>(font, bytes, count, nullptr, 0);
  if (n <= 0) return {};
  std::vector<std::uint8_t> out(static_cast<std::size_t>(n));
  const std::int32_t written = CallHost<pdmodel::FontToUnicode>(font, bytes, count, out.data(), n);
  std::vector<std::uint16_t> units(static_cast<std::size_t>(std::clamp(written, 0, n)) / 2);
  for (std::size_t k = 0; k < units.size(); ++k)
    units[k] = static_cast<std::uint16_t>(out[2 * k] << 8 | out[2 * k + 1]);
  return units;
}

// Unit i of n units that one glyph gives: each takes an equal part of the advance, the first also
// what the vertical advance's division leaves, so the parts add up to the glyph's advance.
CIDMetrics SharedAdvance(const CIDMetrics& glyph, std::size_t n, std::size_t i) {
  CIDMetrics part = glyph;
  part.w0 = glyph.w0 / static_cast<float>(n);
  const auto share = static_cast<std::int16_t>(glyph.w1y / static_cast<int>(n));
  part.w1y =
      i == 0 ? static_cast<std::int16_t>(glyph.w1y - share * static_cast<int>(n - 1)) : share;
  return part;
}

void AppendGlyph(std::span<const std::uint16_t> units, const CIDMetrics& glyph,
                 std::vector<std::uint16_t>& text, std::vector<CIDMetrics>& metrics) {
  if (units.size() == 1) {  // nearly every glyph: its own metrics, as sharing by one gives
    text.push_back(units[0]);
    metrics.push_back(glyph);
    return;
  }
  for (std::size_t i = 0; i < units.size(); ++i) {
    text.push_back(units[i]);
    metrics.push_back(SharedAdvance(glyph, units.size(), i));
  }
}

// One code of a composite string: where it starts, how many bytes it has and its CID's metrics.
struct CompositeCode {
  std::size_t position;
  std::size_t length;
  CIDMetrics metrics;
};

// The string's codes as the font's CMap reads them; a code the tables cannot read takes two bytes.
std::vector<CompositeCode> ReadCompositeCodes(const FontCacheEntry& entry,
                                              const std::uint8_t* bytes, std::size_t count) {
  std::vector<CompositeCode> codes;
  const bool verticalCode = entry.cmapCode >= 0 && entry.cmapCode % 2 == 1;
  for (std::size_t position = 0; position < count;) {
    const std::uint8_t* at = bytes + position;
    const std::size_t left = count - position;
    int used = 0;
    std::int32_t cid = MapCMapCode(entry.cmapCode, at, left, used);
    if (verticalCode && cid == 0) cid = MapCMapCode(entry.cmapCode - 1, at, left, used);
    const bool inTable = !entry.cidTable.empty() && cid > 0 && cid <= entry.highestCID;
    const std::size_t length = used == 0 ? 2 : static_cast<std::size_t>(used);
    const CIDMetrics& metrics =
        inTable ? entry.cidTable[static_cast<std::size_t>(cid)] : entry.defaultMetrics;
    codes.push_back({position, length, metrics});
    position += length;
  }
  return codes;
}

// A zero unit (no mapping) becomes the byte at its index from start, or a space where that byte is
// 0 or beyond the string, so the text never ends early.
void PatchZeroUnits(std::vector<std::uint16_t>& units, const std::uint8_t* bytes, std::size_t start,
                    std::size_t count) {
  for (std::size_t k = 0; k < units.size(); ++k) {
    if (units[k] == 0)
      units[k] = start + k < count && bytes[start + k] != 0 ? bytes[start + k] : kSpace;
  }
}

// One translated unit per code, as the host gives for most strings: metrics per unit in code order.
void DecodeUnitPerCode(std::vector<std::uint16_t> units, const std::vector<CompositeCode>& codes,
                       const std::uint8_t* bytes, std::size_t count,
                       std::vector<std::uint16_t>& text, std::vector<CIDMetrics>& metrics) {
  PatchZeroUnits(units, bytes, 0, count);
  text = std::move(units);
  metrics.assign(text.size(), CIDMetrics{});
  for (std::size_t k = 0; k < text.size() && k < codes.size(); ++k) metrics[k] = codes[k].metrics;
}

// The bytes themselves as big-endian units, a zero byte added to an odd count.
std::vector<std::uint16_t> BytesAsUnits(const std::uint8_t* bytes, std::size_t count) {
  std::vector<std::uint16_t> units((count + 1) / 2);
  for (std::size_t k = 0; k < units.size(); ++k) {
    const std::uint8_t low = 2 * k + 1 < count ? bytes[2 * k + 1] : 0;
    units[k] = static_cast<std::uint16_t>(bytes[2 * k] << 8 | low);
  }
  return units;
}

const char* const kNotdef = ".notdef";

// Whether the code's glyph name gives it a character on the font's road.
bool NameGivesCharacter(const FontCacheEntry& entry, std::uint8_t code) {
  const char* name = entry.glyphNames[code];
  return std::strcmp(name, kNotdef) != 0 && GlyphNameToUnicode(name) >= 0;
}

// Per code, the units of its ToUnicode entry that the font's road takes; none where the code
// decodes through its name or its encoding. Code k has units[starts[k]] up to units[starts[k + 1]],
// kept flat so that a code costs no allocation of its own.
struct CodeUnits {
  std::vector<std::uint16_t> units;
  std::vector<std::size_t> starts;  // empty: no code has units

  std::span<const std::uint16_t> Of(std::size_t k) const {
    if (starts.empty()) return {};
    return std::span<const std::uint16_t>(units).subspan(starts[k], starts[k + 1] - starts[k]);
  }
};

// One host call serves a string whose codes each have one unit.
CodeUnits ToUnicodeByCode(const FontCacheEntry& entry, FontHandle font, const std::uint8_t* bytes,
                          std::size_t count) {
  CodeUnits byCode;
  if (!entry.hasToUnicode) return byCode;
  std::vector<std::uint16_t> whole;
  if (!entry.hasDifferences) {
    whole = HostUnits(font, bytes, static_cast<std::int32_t>(count));
    if (whole.empty()) return byCode;
  }
  const bool unitPerCode = whole.size() == count;
  byCode.starts.reserve(count + 1);
  byCode.starts.push_back(0);
  for (std::size_t k = 0; k < count; ++k) {
    if (unitPerCode) {
      if (whole[k] != 0) byCode.units.push_back(whole[k]);
    } else if (!entry.hasDifferences || !NameGivesCharacter(entry, bytes[k])) {
      const std::vector<std::uint16_t> own = HostUnits(font, bytes + k, 1);
      byCode.units.insert(byCode.units.end(), own.begin(), own.end());
    }
    byCode.starts.push_back(byCode.units.size());
  }
  return byCode;
}

}  // namespace

void DecodeCompositeString(const FontCacheEntry& entry, FontHandle font, const std::uint8_t* bytes,
                           std::int32_t count, std::vector<std::uint16_t>& text,
                           std::vector<CIDMetrics>& metrics) {
  const auto size = static_cast<std::size_t>(count);
  const std::vector<CompositeCode> codes = ReadCompositeCodes(entry, bytes, size);
  std::vector<std::uint16_t> units = HostUnits(font, bytes, count);
  if (units.empty()) {
    DecodeUnitPerCode(BytesAsUnits(bytes, size), codes, bytes, size, text, metrics);
    return;
  }
  if (units.size() <= codes.size()) {
    DecodeUnitPerCode(std::move(units), codes, bytes, size, text, metrics);
    return;
  }
  for (const CompositeCode& code : codes) {  // some code gives several units: each code on its own
    const std::uint8_t* at = bytes + code.position;
    const std::size_t length = std::min(code.length, size - code.position);
    std::vector<std::uint16_t> own = HostUnits(font, at, static_cast<std::int32_t>(length));
    if (own.empty()) own = {0};
    PatchZeroUnits(own, bytes, code.position, size);
    AppendGlyph(own, code.metrics, text, metrics);
  }
}

void DecodeSimpleFontString(const FontCacheEntry& entry, FontHandle font, const std::uint8_t* bytes,
                            std::int32_t count, std::vector<std::uint16_t>& text,
                            std::vector<CIDMetrics>& metrics) {
  const auto size = static_cast<std::size_t>(count);
  std::vector<std::uint16_t> byName(size + 1, 0);
  std::vector<CIDMetrics> widths(size);
  DecodeSimpleString(bytes, size, byName.data(), entry, widths.data());
  const CodeUnits mapped = ToUnicodeByCode(entry, font, bytes, size);
  text.reserve(size + 1);  // the caller's terminator included
  metrics.reserve(size);
  for (std::size_t k = 0; k < size; ++k) {
    const std::span<const std::uint16_t> units = mapped.Of(k);
    if (!units.empty()) AppendGlyph(units, widths[k], text, metrics);
    else if (byName[k] != 0)  // 0: a trailing line break the encoding drops
      AppendGlyph(std::span<const std::uint16_t>(&byName[k], 1), widths[k], text, metrics);
  }
}
