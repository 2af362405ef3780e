#include "reader/TextObjectReader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/PageContainer.h"
#include "model/Phrase.h"
#include "platform/hostapi/Base.h"
#include "reader/CMapTables.h"
#include "reader/FontCache.h"
#include "reader/GlyphLayout.h"
#include "reader/GlyphNames.h"
#include "reader/PageReaderState.h"
#include "reader/SimpleFontDecoding.h"

std::int32_t gSpaceFontRing[10] = {};
std::int32_t gSpaceFontCount = 0;
std::int16_t gSingleGlyphPending = 0;
int gSingleGlyphPhraseId = 0;

namespace {

constexpr std::uint16_t kSpace = 0x20;

bool IsType3(FontHandle font) {
  return CallHost<pdmodel::FontSubtype>(font) == CallHost<base::AtomFromString>("Type3");
}

FontCacheEntry* FindOrMakeEntry(FontHandle font) {
  FontCacheEntry* entry = FindFontCacheEntry(font);
  return entry != nullptr ? entry : GetFontCacheEntry(font);
}

// The big-endian UTF-16 the host makes of the bytes, as bytes; empty when it cannot translate them.
std::vector<std::uint8_t> HostUnicode(FontHandle font, const std::uint8_t* bytes, std::int32_t count) {
  const std::int32_t n = CallHost<pdmodel::FontToUnicode>(font, bytes, count, nullptr, 0);
  if (n <= 0) return {};
  std::vector<std::uint8_t> out(static_cast<std::size_t>(n));
  const std::int32_t written = CallHost<pdmodel::FontToUnicode>(font, bytes, count, out.data(), n);
  out.resize(static_cast<std::size_t>(std::clamp(written, 0, n)) & ~std::size_t{1});
  return out;
}

std::uint16_t BigEndianUnit(const std::uint8_t* pair) { return static_cast<std::uint16_t>(pair[0] << 8 | pair[1]); }

// A composite string: the host's translation (or the bytes themselves), with zero units patched, and
// the metrics of the CIDs the CMap reads from the bytes.
void DecodeCompositeString(const FontCacheEntry& entry, FontHandle font, const std::uint8_t* bytes,
                           std::int32_t count, std::vector<std::uint16_t>& text, std::vector<CIDMetrics>& metrics) {
  std::vector<std::uint8_t> units = HostUnicode(font, bytes, count);
  if (units.empty()) {
    units.assign(bytes, bytes + count);
    if (units.size() % 2 != 0) units.push_back(0);
  }
  for (std::size_t k = 0; 2 * k < units.size(); ++k) {
    std::uint16_t unit = BigEndianUnit(&units[2 * k]);
    if (unit == 0) unit = k < static_cast<std::size_t>(count) && bytes[k] != 0 ? bytes[k] : kSpace;
    text.push_back(unit);
  }
  metrics.assign(text.size(), CIDMetrics{});
  const bool verticalCode = entry.cmapCode >= 0 && entry.cmapCode % 2 == 1;
  std::size_t position = 0;
  for (std::size_t k = 0; k < text.size() && position < static_cast<std::size_t>(count); ++k) {
    const std::uint8_t* at = bytes + position;
    const std::size_t left = static_cast<std::size_t>(count) - position;
    int used = 0;
    std::int32_t cid = MapCMapCode(entry.cmapCode, at, left, used);
    if (verticalCode && cid == 0) cid = MapCMapCode(entry.cmapCode - 1, at, left, used);
    const bool inTable = !entry.cidTable.empty() && cid > 0 && cid <= entry.highestCID;
    metrics[k] = inTable ? entry.cidTable[static_cast<std::size_t>(cid)] : entry.defaultMetrics;
    position += used == 0 ? 2 : static_cast<std::size_t>(used);
  }
}

float SimpleWidth(const FontCacheEntry& entry, std::uint8_t code) {
  return entry.isType3 ? entry.type3Widths[code] : entry.widths[code];
}

// A simple font with ToUnicode: translated code by code, so that every unit has its code's width
// (shared among the units of a code that gives several). A code without a mapping gives a space
// instead of ending the text; a string the host cannot translate at all gives no text.
void DecodeToUnicodeString(const FontCacheEntry& entry, FontHandle font, const std::uint8_t* bytes,
                           std::int32_t count, std::vector<std::uint16_t>& text, std::vector<CIDMetrics>& metrics) {
  if (CallHost<pdmodel::FontToUnicode>(font, bytes, count, nullptr, 0) <= 0) return;
  for (std::int32_t k = 0; k < count; ++k) {
    std::vector<std::uint8_t> units = HostUnicode(font, bytes + k, 1);
    if (units.empty()) units = {0, 0};
    const std::size_t n = units.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint16_t unit = BigEndianUnit(&units[2 * i]);
      text.push_back(unit == 0 ? kSpace : unit);
      metrics.push_back(CIDMetrics{SimpleWidth(entry, bytes[k]) / static_cast<float>(n), 0, 0, 0});
    }
  }
}

// Codes whose glyph name is unknown take the font's ToUnicode value when it gives one unit.
void ApplyToUnicodeToUnknownNames(const FontCacheEntry& entry, FontHandle font, const std::uint8_t* bytes,
                                  std::vector<std::uint16_t>& text) {
  const std::size_t length = TextLength(text);
  for (std::size_t k = 0; k < length; ++k) {
    if (GlyphNameToUnicode(entry.glyphNames[bytes[k]]) >= 0) continue;
    std::vector<std::uint8_t> units = HostUnicode(font, bytes + k, 1);
    if (units.size() != 2) continue;
    const std::uint16_t unit = BigEndianUnit(units.data());
    if (unit != 0) text[k] = unit;
  }
}

void DecodeSimpleFontString(const FontCacheEntry& entry, FontHandle font, const std::uint8_t* bytes,
                            std::int32_t count, std::vector<std::uint16_t>& text, std::vector<CIDMetrics>& metrics) {
  text.assign(static_cast<std::size_t>(count) + 1, 0);
  metrics.assign(static_cast<std::size_t>(count), CIDMetrics{});
  DecodeSimpleString(bytes, static_cast<std::size_t>(count), text.data(), entry, metrics.data());
  if (entry.hasDifferences && entry.hasToUnicode) ApplyToUnicodeToUnknownNames(entry, font, bytes, text);
  text.resize(TextLength(text));
  metrics.resize(text.size());
}

bool IsSpaceUnit(std::uint16_t u) { return CharacterClass(u) == TYPE_SPACE; }

// Whether the object's font shows spaces at this size: from the ring, else from its texts (and then
// entered in the ring).
std::int16_t FindSpaces(const TextObjectInfo& info) {
  const std::int32_t hash = FontSizeHash(info.font->baseName, static_cast<float>(FixedToDouble(info.size)));
  const int searched = std::min(gSpaceFontCount, 10);
  if (std::find(gSpaceFontRing, gSpaceFontRing + searched, hash) != gSpaceFontRing + searched) return 1;
  auto holds = [&](const std::vector<std::vector<std::uint16_t>>& strings, auto test) {
    return std::any_of(strings.begin(), strings.end(), [&](const std::vector<std::uint16_t>& s) {
      return std::any_of(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(TextLength(s)), test);
    });
  };
  if (!holds(info.texts, IsSpaceUnit) && !holds(info.rawCodes, [](std::uint16_t u) { return u == kSpace; })) {
    return 0;
  }
  gSpaceFontRing[gSpaceFontCount % 10] = hash;
  ++gSpaceFontCount;
  return 1;
}

FixedRect Through(const FixedMatrix& m, const FixedRect& r) {
  FixedRect out{};
  CallHost<acrosupport::TransformRect>(&out, &m, &r);
  return out;
}

// Marks the phrase the pending single-glyph object produced for removal, when it is still there.
void DropPendingPhrase(CPageContainer* container) {
  if (container == nullptr || gSingleGlyphPhraseId == 0) return;
  for (ItemPosition at = container->Phrases.GetTailPosition(); at != nullptr;) {
    auto* phrase = static_cast<CPhrase*>(container->Phrases.GetPrev(at));
    if (phrase != nullptr && phrase->Id == gSingleGlyphPhraseId) {
      phrase->Mark = MARK_HIDDEN;
      break;
    }
  }
  gSingleGlyphPhraseId = 0;
}

// The Type3 use of a single-glyph font decides whether the object is read (true).
bool AdmitSingleGlyph(ContentObjectHandle object, FontCacheEntry& entry, CPageContainer* container) {
  std::int32_t total = 0;
  CallHost<pdmodel::EnumTextStrings>(object, &SumStringLengths, &total);
  if (total <= 1 && !gSingleGlyphPending) {
    gSingleGlyphPending = 1;
    return true;
  }
  if (gSingleGlyphPending) DropPendingPhrase(container);
  gSingleGlyphPending = 0;
  gSingleGlyphPhraseId = 0;
  entry.type3Use = kType3Disabled;
  return false;
}

}  // namespace

std::size_t TextLength(const std::vector<std::uint16_t>& text) {
  return static_cast<std::size_t>(std::find(text.begin(), text.end(), 0) - text.begin());
}

void ResetTextObjectReader() {
  std::fill(std::begin(gSpaceFontRing), std::end(gSpaceFontRing), 0);
  gSpaceFontCount = 0;
  gSingleGlyphPending = 0;
  gSingleGlyphPhraseId = 0;
}

HostBool OnTextObject(ContentObjectHandle object, void* clientData) {
  auto* container = static_cast<CPageContainer*>(clientData);
  if (gReadOptions == 0) return true;
  if (GetEffectiveFontSize(object) < kFixedOne) {
    gSingleGlyphPending = 0;
    return true;
  }
  TextState state{};
  CallHost<pdmodel::TextStateOf>(object, &state, static_cast<std::int32_t>(sizeof(TextState)));
  bool pendingObject = false;
  if (!IsType3(state.font)) {
    gSingleGlyphPending = 0;
  } else {
    FontCacheEntry* entry = FindOrMakeEntry(state.font);
    if (entry == nullptr) {
      gReadResult |= kReadFontNotCached;
      return true;
    }
    if (entry->type3Use == kType3SingleGlyph) {
      if (!AdmitSingleGlyph(object, *entry, container)) return true;
      pendingObject = true;
    } else {
      gSingleGlyphPending = 0;
      if (entry->type3Use == kType3Disabled) return true;
    }
  }
  const ItemPosition tail = container != nullptr ? container->Phrases.GetTailPosition() : nullptr;
  TextObjectInfo info;
  if (ReadTextObject(object, info) == 1) {
    if (info.font->vertical)
      LayOutVerticalText(info, container);
    else
      LayOutHorizontalText(info, container);
  }
  FreeTextObjectInfo(info);
  if (pendingObject) {
    const bool produced = container != nullptr && container->Phrases.GetTailPosition() != tail &&
                          container->Phrases.GetTailPosition() != nullptr;
    gSingleGlyphPhraseId = produced ? static_cast<CPhrase*>(container->Phrases.GetTail())->Id : 0;
  }
  return true;
}

std::int16_t ReadTextObject(ContentObjectHandle object, TextObjectInfo& info) {
  info = TextObjectInfo{};
  CallHost<pdmodel::ObjectBounds>(object, &info.box);
  CallHost<pdmodel::ObjectGraphicsState>(object, &info.graphics, static_cast<std::int32_t>(sizeof(GraphicsState)));
  CallHost<pdmodel::TextStateOf>(object, &info.text, static_cast<std::int32_t>(sizeof(TextState)));
  info.font = FindOrMakeEntry(info.text.font);
  if (info.font == nullptr) {
    gReadResult |= kReadFontNotCached;
    return 0;
  }
  info.size = GetEffectiveFontSize(object);
  std::int32_t n = 0;
  CallHost<pdmodel::EnumTextStrings>(object, &CountTextStrings, &n);
  info.texts.reserve(static_cast<std::size_t>(n));
  info.rawCodes.reserve(static_cast<std::size_t>(n));
  info.metrics.reserve(static_cast<std::size_t>(n));
  info.deltas.reserve(static_cast<std::size_t>(n));
  CallHost<pdmodel::EnumTextStrings>(object, &DecodeTextString, &info);
  info.hasSpaces = FindSpaces(info);
  return 1;
}

HostBool DecodeTextString(FontHandle font, const std::uint8_t* bytes, std::int32_t count, Fixed delta,
                          void* clientData) {
  auto& info = *static_cast<TextObjectInfo*>(clientData);
  const FontCacheEntry& entry = *info.font;
  count = bytes == nullptr ? 0 : std::max(count, 0);
  std::vector<std::uint16_t> text;
  std::vector<CIDMetrics> metrics;
  if (CallHost<base::StringFromAtom>(entry.subtype) == std::string("Type0"))
    DecodeCompositeString(entry, font, bytes, count, text, metrics);
  else if (entry.hasToUnicode && !entry.hasDifferences)
    DecodeToUnicodeString(entry, font, bytes, count, text, metrics);
  else
    DecodeSimpleFontString(entry, font, bytes, count, text, metrics);
  std::vector<std::uint16_t> raw;
  if (text.size() == static_cast<std::size_t>(count)) {
    for (std::int32_t k = 0; k < count; ++k) raw.push_back(static_cast<std::uint16_t>(static_cast<std::int8_t>(bytes[k])));
  } else {
    raw = text;
  }
  text.push_back(0);
  raw.push_back(0);
  info.deltas.push_back(delta);
  info.texts.push_back(std::move(text));
  info.rawCodes.push_back(std::move(raw));
  info.metrics.push_back(std::move(metrics));
  info.stringCount = static_cast<std::int32_t>(info.texts.size());
  return true;
}

HostBool SumStringLengths(FontHandle, const std::uint8_t*, std::int32_t count, Fixed, void* clientData) {
  *static_cast<std::int32_t*>(clientData) += count;
  return true;
}

HostBool CountTextStrings(FontHandle, const std::uint8_t*, std::int32_t, Fixed, void* clientData) {
  *static_cast<std::int32_t*>(clientData) += 1;
  return true;
}

Fixed GetEffectiveFontSize(ContentObjectHandle object) {
  TextState text{};
  GraphicsState graphics{};
  CallHost<pdmodel::TextStateOf>(object, &text, static_cast<std::int32_t>(sizeof(TextState)));
  CallHost<pdmodel::ObjectGraphicsState>(object, &graphics, static_cast<std::int32_t>(sizeof(GraphicsState)));
  FixedRect r{0, FixedFromInt(1000), FixedFromInt(1000), 0};
  FixedMatrix m{66, 0, 0, 66, 0, 0};
  if (IsType3(text.font)) {
    CallHost<pdmodel::FontBox>(text.font, &r);
    CallHost<pdmodel::Type3FontMatrix>(text.font, &m);
  }
  r = Through(m, r);
  if (r.top <= r.bottom) r = FixedRect{0, kFixedOne * 3 / 4, kFixedOne, -kFixedOne / 4};  // a Type3 box without height
  const FixedMatrix s{text.fontSize, 0, 0, text.fontSize, 0, 0};
  r = Through(graphics.ctm, Through(text.textMatrix, Through(s, r)));
  if (gFormMatrix != nullptr) TransformBoxByMatrix(r, *gFormMatrix, r);
  return r.top - r.bottom;
}

std::int32_t FontSizeHash(const char* name, float size) {
  std::int32_t hash = 0;
  for (const char* c = name; *c != '\0'; ++c) hash += static_cast<std::int8_t>(*c);
  return hash + static_cast<std::int32_t>(10 * size);
}

void FreeTextObjectInfo(TextObjectInfo& info) {
  info.texts.clear();
  info.rawCodes.clear();
  info.metrics.clear();
  info.deltas.clear();
  info.stringCount = 0;
}
