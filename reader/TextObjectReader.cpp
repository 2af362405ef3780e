/*
 * Reads each text object that the host's page content enumeration passes to OnTextObject. Objects
 * under one unit of effective size are skipped, as are objects whose Type3 font is disabled in its
 * cache entry and repeated single-glyph Type3 objects; the rest go through ReadTextObject to the
 * vertical or horizontal layout. ReadTextObject enumerates the strings twice: CountTextStrings
 * first, to reserve the record's vectors, then DecodeTextString, which appends each decoded
 * string. PageReaderState holds what outlives one object: the font cache, a ring of font and size
 * hashes known to show spaces, and the pending single-glyph flag and phrase id.
 */
#include "reader/TextObjectReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "model/PageContainer.h"
#include "model/Phrase.h"
#include "platform/hostapi/Base.h"
#include "reader/FontCache.h"
#include "reader/GlyphLayout.h"
#include "reader/PageReaderState.h"
#include "reader/TextDecoding.h"

namespace {

// Compared with raw codes, which hold the string's bytes when decoding gave one unit per byte.
constexpr std::uint16_t kSpace = 0x20;

// The page's entry of the font knows it without asking the host.
bool IsType3(const PageReaderState& state, FontHandle font) {
  // The host's subtype is asked only when the page has no cache entry for the font, so this never
  // creates an entry.
  if (const FontCacheEntry* entry = FindFontCacheEntry(state.fontCache, font))
    return entry->isType3;
  return CallHost<pdmodel::FontSubtype>(font) == AtomOf("Type3");
}

// GetFontCacheEntry is reached only for a font not found in the cache; callers treat a null result
// as kReadFontNotCached and skip the object.
FontCacheEntry* FindOrMakeEntry(PageReaderState& state, FontHandle font) {
  FontCacheEntry* entry = FindFontCacheEntry(state.fontCache, font);
  return entry != nullptr ? entry : GetFontCacheEntry(state.fontCache, font);
}

bool IsSpaceUnit(std::uint16_t u) { return CharacterClass(u) == TYPE_SPACE; }

// Whether the object's font shows spaces at this size: from the ring, else from its texts (and then
// entered in the ring).
std::int16_t FindSpaces(PageReaderState& state, const TextObjectInfo& info) {
  // Example: a base name "AB" (65 + 66 = 131) at size 12.0 hashes to 131 + 120 = 251.
  const std::int32_t hash =
      FontSizeHash(info.font->baseName, static_cast<float>(FixedToDouble(info.size)));
  const std::int32_t* ring = state.spaceFontRing;
  // Until ten hashes are entered, only the filled slots are searched; after that, all ten are.
  const int searched = std::min(state.spaceFontCount, 10);
  if (std::find(ring, ring + searched, hash) != ring + searched) return 1;
  // Each string is scanned only up to its terminating 0.
  auto holds = [&](const std::vector<std::vector<std::uint16_t>>& strings, auto test) {
    return std::any_of(strings.begin(), strings.end(), [&](const std::vector<std::uint16_t>& s) {
      return std::any_of(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(TextLength(s)), test);
    });
  };
  // Either a decoded unit of the space class or a raw code 0x20 counts, so a byte 0x20 shows
  // spaces even when it decoded to another character.
  if (!holds(info.texts, IsSpaceUnit) &&
      !holds(info.rawCodes, [](std::uint16_t u) { return u == kSpace; })) {
    // A negative answer is not entered in the ring, so it is worked out again for the next object.
    return 0;
  }
  // The slot is the count modulo 10, so the eleventh hash overwrites the first and the ring keeps
  // the latest ten.
  state.spaceFontRing[state.spaceFontCount % 10] = hash;
  ++state.spaceFontCount;
  return 1;
}

FixedRect Through(const FixedMatrix& m, const FixedRect& r) {
  FixedRect out{};
  CallHost<acrosupport::TransformRect>(&out, &m, &r);
  return out;
}

// Marks the phrase the pending single-glyph object produced for removal, when it is still there.
void DropPendingPhrase(PageReaderState& state) {
  // With no container, or with no recorded phrase (id 0), there is nothing to hide.
  CPageContainer* container = state.container;
  if (container == nullptr || state.singleGlyphPhraseId == 0) return;
  // Walks back from the tail, because the pending phrase was added recently, and marks only the
  // first phrase with that id.
  for (ItemPosition at = container->Phrases.GetTailPosition(); at != nullptr;) {
    auto* phrase = static_cast<CPhrase*>(container->Phrases.GetPrev(at));
    if (phrase != nullptr && phrase->Id == state.singleGlyphPhraseId) {
      phrase->Mark = MARK_HIDDEN;
      break;
    }
  }
  // Cleared even when no phrase matched, so a later call does not search again.
  state.singleGlyphPhraseId = 0;
}

// The Type3 use of a single-glyph font decides whether the object is read (true).
bool AdmitSingleGlyph(PageReaderState& state, ContentObjectHandle object, FontCacheEntry& entry) {
  // Sums the byte counts of all the object's strings.
  std::int32_t total = 0;
  CallHost<pdmodel::EnumTextStrings>(object, &SumStringLengths, &total);
  // The first object of at most one byte is admitted and left pending. OnTextObject then records
  // the phrase it produced.
  if (total <= 1 && !state.singleGlyphPending) {
    state.singleGlyphPending = 1;
    return true;
  }
  // A second such object, or any longer one, hides the pending phrase and disables the font for
  // every later object. For example, two one-byte objects in a row both vanish.
  if (state.singleGlyphPending) DropPendingPhrase(state);
  state.singleGlyphPending = 0;
  state.singleGlyphPhraseId = 0;
  entry.type3Use = kType3Disabled;
  return false;
}

}  // namespace

std::size_t TextLength(const std::vector<std::uint16_t>& text) {
  // Gives the whole size when the vector holds no 0.
  return static_cast<std::size_t>(std::find(text.begin(), text.end(), 0) - text.begin());
}

HostBool OnTextObject(ContentObjectHandle object, void* clientData) {
  auto& state = *static_cast<PageReaderState*>(clientData);
  CPageContainer* container = state.container;
  // With no read options, text is ignored, but true keeps the enumeration going.
  if (state.readOptions == 0) return true;
  const Fixed size = GetEffectiveFontSize(state, object);
  // Skipping here also breaks a pending single-glyph chain, as any non-Type3 object does.
  if (size < kFixedOne) {
    state.singleGlyphPending = 0;
    return true;
  }
  TextState text{};
  CallHost<pdmodel::TextStateOf>(object, &text, static_cast<std::int32_t>(sizeof(TextState)));
  bool pendingObject = false;
  if (!IsType3(state, text.font)) {
    state.singleGlyphPending = 0;
  } else {
    FontCacheEntry* entry = FindOrMakeEntry(state, text.font);
    if (entry == nullptr) {
      // The object is skipped, but the failure is kept in readResult.
      state.readResult |= kReadFontNotCached;
      return true;
    }
    if (entry->type3Use == kType3SingleGlyph) {
      if (!AdmitSingleGlyph(state, object, *entry)) return true;
      pendingObject = true;
    } else {
      state.singleGlyphPending = 0;
      if (entry->type3Use == kType3Disabled) return true;
    }
  }
  // The tail is taken before reading, so a phrase that the layout adds shows up as a changed tail.
  const ItemPosition tail = container != nullptr ? container->Phrases.GetTailPosition() : nullptr;
  TextObjectInfo info;
  if (ReadTextObject(state, object, size, info) == 1) {
    if (info.font->vertical) LayOutVerticalText(info, state);
    else LayOutHorizontalText(info, state);
  }
  // Runs whether or not the record was filled.
  FreeTextObjectInfo(info);
  if (pendingObject) {
    // The new tail's id is kept for DropPendingPhrase; 0 means there is nothing to hide later.
    const bool produced = container != nullptr && container->Phrases.GetTailPosition() != tail &&
                          container->Phrases.GetTailPosition() != nullptr;
    state.singleGlyphPhraseId =
        produced ? static_cast<CPhrase*>(container->Phrases.GetTail())->Id : 0;
  }
  return true;
}

std::int16_t ReadTextObject(PageReaderState& state, ContentObjectHandle object, Fixed size,
                            TextObjectInfo& info) {
  // Resetting clears anything left from an earlier use of the record.
  info = TextObjectInfo{};
  CallHost<pdmodel::ObjectBounds>(object, &info.box);
  CallHost<pdmodel::ObjectGraphicsState>(object, &info.graphics,
                                         static_cast<std::int32_t>(sizeof(GraphicsState)));
  CallHost<pdmodel::TextStateOf>(object, &info.text, static_cast<std::int32_t>(sizeof(TextState)));
  info.font = FindOrMakeEntry(state, info.text.font);
  if (info.font == nullptr) {
    state.readResult |= kReadFontNotCached;
    return 0;
  }
  info.size = size;
  std::int32_t n = 0;
  // A counting pass comes first, so that the four per-string vectors are reserved once before
  // decoding appends to them.
  CallHost<pdmodel::EnumTextStrings>(object, &CountTextStrings, &n);
  info.texts.reserve(static_cast<std::size_t>(n));
  info.rawCodes.reserve(static_cast<std::size_t>(n));
  info.metrics.reserve(static_cast<std::size_t>(n));
  info.deltas.reserve(static_cast<std::size_t>(n));
  CallHost<pdmodel::EnumTextStrings>(object, &DecodeTextString, &info);
  // Runs only after every string has been decoded, because it scans all the texts and raw codes.
  info.hasSpaces = FindSpaces(state, info);
  return 1;
}

HostBool DecodeTextString(FontHandle font, const std::uint8_t* bytes, std::int32_t count,
                          Fixed delta, void* clientData) {
  auto& info = *static_cast<TextObjectInfo*>(clientData);
  const FontCacheEntry& entry = *info.font;
  // A null buffer or a negative count reads as an empty string.
  count = bytes == nullptr ? 0 : std::max(count, 0);
  std::vector<std::uint16_t> text;
  std::vector<CIDMetrics> metrics;
  // The font's subtype name picks the composite path ("Type0") or the simple path.
  if (CallHost<base::StringFromAtom>(entry.subtype) == std::string("Type0"))
    DecodeCompositeString(entry, font, bytes, count, text, metrics);
  else DecodeSimpleFontString(entry, font, bytes, count, text, metrics);
  std::vector<std::uint16_t> raw;
  raw.reserve(text.size() + 1);
  // When the decoded text has exactly one unit per byte, the raw codes are the bytes,
  // sign-extended through int8_t, so 0xA0 becomes 0xFFA0. Otherwise the raw codes copy the text.
  // For example, 3 bytes that decode to 4 units keep raw equal to text, so both have the same
  // length.
  if (text.size() == static_cast<std::size_t>(count)) {
    for (std::int32_t k = 0; k < count; ++k)
      raw.push_back(static_cast<std::uint16_t>(static_cast<std::int8_t>(bytes[k])));
  } else {
    raw = text;
  }
  // The terminators are added after the copy, so text and raw each get exactly one.
  text.push_back(0);
  raw.push_back(0);
  info.deltas.push_back(delta);
  info.texts.push_back(std::move(text));
  info.rawCodes.push_back(std::move(raw));
  info.metrics.push_back(std::move(metrics));
  info.stringCount = static_cast<std::int32_t>(info.texts.size());
  return true;
}

HostBool SumStringLengths(FontHandle, const std::uint8_t*, std::int32_t count, Fixed,
                          void* clientData) {
  *static_cast<std::int32_t*>(clientData) += count;
  return true;
}

HostBool CountTextStrings(FontHandle, const std::uint8_t*, std::int32_t, Fixed, void* clientData) {
  *static_cast<std::int32_t*>(clientData) += 1;
  return true;
}

Fixed GetEffectiveFontSize(const PageReaderState& state, ContentObjectHandle object) {
  TextState text{};
  GraphicsState graphics{};
  CallHost<pdmodel::TextStateOf>(object, &text, static_cast<std::int32_t>(sizeof(TextState)));
  CallHost<pdmodel::ObjectGraphicsState>(object, &graphics,
                                         static_cast<std::int32_t>(sizeof(GraphicsState)));
  // These defaults are used unless the font is Type3, in which case its own box and font matrix
  // replace them.
  FixedRect r{0, FixedFromInt(1000), FixedFromInt(1000), 0};
  FixedMatrix m{66, 0, 0, 66, 0, 0};
  if (IsType3(state, text.font)) {
    CallHost<pdmodel::FontBox>(text.font, &r);
    CallHost<pdmodel::Type3FontMatrix>(text.font, &m);
  }
  r = Through(m, r);
  // A box with no height after the font matrix becomes one from -1/4 to 3/4 of kFixedOne, which is
  // a height of exactly kFixedOne.
  if (r.top <= r.bottom)
    r = FixedRect{0, kFixedOne * 3 / 4, kFixedOne, -kFixedOne / 4};  // a Type3 box without height
  const FixedMatrix s{text.fontSize, 0, 0, text.fontSize, 0, 0};
  // Applies the font size first, then the text matrix, then the CTM, then any form matrix, so the
  // height is measured in page space.
  r = Through(graphics.ctm, Through(text.textMatrix, Through(s, r)));
  if (state.formMatrix != nullptr) TransformBoxByMatrix(r, *state.formMatrix, r);
  // Huge sizes saturate the box's sides; its height saturates with them.
  return static_cast<Fixed>(std::clamp<std::int64_t>(std::int64_t{r.top} - r.bottom,
                                                     std::numeric_limits<Fixed>::min(),
                                                     std::numeric_limits<Fixed>::max()));
}

std::int32_t FontSizeHash(const char* name, float size) {
  std::int32_t hash = 0;
  // Bytes above 0x7F are added as negative values.
  for (const char* c = name; *c != '\0'; ++c) hash += static_cast<std::int8_t>(*c);
  // The size is truncated, so 12.35 adds 123.
  return hash + static_cast<std::int32_t>(10 * size);
}

void FreeTextObjectInfo(TextObjectInfo& info) {
  // Only the per-string data is cleared; the box, states and font pointer stay until the next
  // ReadTextObject resets the record.
  info.texts.clear();
  info.rawCodes.clear();
  info.metrics.clear();
  info.deltas.clear();
  info.stringCount = 0;
}
