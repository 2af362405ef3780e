// PDModel font entries over the font dictionaries of the open documents.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>

#include "platform/host/BuiltInEncoding.h"
#include "platform/host/CosValues.h"
#include "platform/host/EngineCall.h"
#include "platform/host/FixedMath.h"
#include "platform/host/HostResources.h"
#include "platform/host/StandardFontMetrics.h"

namespace {

// Clamps to the int16 range before rounding, so 40000.7 becomes 32767 and -1e9 becomes -32768
// instead of wrapping. NaN cannot be ordered by clamp, so it gives 0.
std::int16_t Round16(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int16_t>(std::lround(std::clamp<double>(
      value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max())));
}

// Works like Round16 but for the int32 range. Callers use it for Flags, whose bits are tested
// afterwards.
std::int32_t Round32(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::lround(std::clamp<double>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
}

std::string Subtype(pdf_obj* dict) { return DictName(dict, "Subtype"); }

// Null when BaseFont names no known standard font. Callers use this to choose between descriptor
// metrics, AFM metrics and an all-zero result.
const StandardFontMetrics* StandardMetrics(pdf_obj* dict) {
  return FindStandardFontMetrics(DictName(dict, "BaseFont"));
}

// {left, top, right, bottom} of a PDF rectangle in any corner order.
FixedRect NormalisedBox(const std::vector<double>& box) {
  // Fewer than four numbers, such as a missing or short FontBBox, give the all-zero rectangle.
  if (box.size() < 4) return FixedRect{};
  // Top takes the larger y. For example, [100 -200 0 800] gives left 0, top 800, right 100, bottom
  // -200.
  return FixedRect{
      FixedFromDouble(std::min(box[0], box[2])), FixedFromDouble(std::max(box[1], box[3])),
      FixedFromDouble(std::max(box[0], box[2])), FixedFromDouble(std::min(box[1], box[3]))};
}

// Copies at most size-1 bytes, always terminates, and returns the count copied without the
// terminator. For example, "Helvetica" with size 5 gives "Helv" and returns 4. A Type3 font uses
// its /Name, since it carries no BaseFont.
std::int32_t FontNameEntry(FontHandle font, char* buffer, std::int32_t size) {
  // Raise throws, so a null or empty buffer never reaches memcpy or the terminator write.
  if (buffer == nullptr || size <= 0) Host::Raise(kErrBadArgument);
  pdf_obj* dict = FindFont(font).object;
  std::string name = DictName(dict, Subtype(dict) == "Type3" ? "Name" : "BaseFont");
  const auto n = static_cast<std::int32_t>(
      std::min<std::size_t>(name.size(), static_cast<std::size_t>(size - 1)));
  std::memcpy(buffer, name.data(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

// The Subtype name is interned through the host's atom table.
Atom FontSubtypeEntry(FontHandle font) {
  return Host::Current().Atoms().FromString(Subtype(FindFont(font).object));
}

std::int16_t FontCharSetKindEntry(FontHandle font) {
  pdf_obj* dict = FindFont(font).object;
  std::string subtype = Subtype(dict);
  // Type3 and Type0 fonts answer 0 before any flags are looked at.
  if (subtype == "Type3" || subtype == "Type0") return 0;
  if (pdf_obj* descriptor = DictValue(dict, "FontDescriptor")) {
    if (std::optional<double> flags = DictNumber(descriptor, "Flags")) {
      std::int32_t bits = Round32(*flags);
      // Answers 1 when Nonsymbolic is set or Symbolic is clear. Flags with both bits set give 1,
      // and flags with only Symbolic give 0.
      return (bits & kFontNonsymbolic) != 0 || (bits & kFontSymbolic) == 0 ? 1 : 0;
    }
  }
  // With no descriptor Flags, only the two symbol base fonts answer 0.
  std::string base = DictName(dict, "BaseFont");
  return base == "Symbol" || base == "ZapfDingbats" ? 0 : 1;
}

bool NamesAny(const std::array<std::string, 256>& names) {
  return std::any_of(names.begin(), names.end(),
                     [](const std::string& name) { return !name.empty(); });
}

// An Encoding dictionary always counts as the font's own encoding, and a name selects a predefined
// index. An absent Encoding depends on whether the built-in encoding names any glyph.
std::int32_t EncodingIndexOf(const ResourceTarget& font) {
  pdf_obj* dict = font.object;
  pdf_obj* encoding = DictValue(dict, "Encoding");
  switch (KindOf(encoding)) {
    case PdfKind::Dict: return kEncodingOwn;
    case PdfKind::Name: break;
    case PdfKind::None: return NamesAny(BuiltInEncodingOf(font)) ? kEncodingOwn : kEncodingNone;
    // Any other kind of object, such as an array or a number, gives kEncodingNone.
    default: return kEncodingNone;
  }
  static constexpr std::pair<const char*, std::int32_t> kNamed[] = {
      {"MacRomanEncoding", kEncodingMacRoman}, {"MacExpertEncoding", kEncodingMacExpert},
      {"WinAnsiEncoding", kEncodingWinAnsi},   {"StandardEncoding", kEncodingStandard},
      {"PDFDocEncoding", kEncodingPdfDoc},
  };
  // Matching is exact, so a name such as Identity-H falls through to kEncodingNone.
  std::string name = DictName(dict, "Encoding");
  for (auto [text, index] : kNamed) {
    if (name == text) return index;
  }
  return kEncodingNone;
}

std::int32_t FontEncodingIndexEntry(FontHandle font) { return EncodingIndexOf(FindFont(font)); }

// The names handed out by PDModel 122 until PDModel 123 gives them back.
struct OwnEncoding {
  // Owns the strings that names points into. The pointers stay valid because the struct lives
  // behind a unique_ptr and never moves.
  std::array<std::string, 256> storage;
  // Null for codes with no glyph name; otherwise the c_str of storage at the same code.
  std::array<const char*, 256> names{};
};

// Keyed by the pointer handed out, so a release can find its block from what the caller returns.
// The map is built on first use.
std::unordered_map<const char* const*, std::unique_ptr<OwnEncoding>>& OwnEncodings() {
  static std::unordered_map<const char* const*, std::unique_ptr<OwnEncoding>> encodings;
  return encodings;
}

// Each call builds a fresh block, so two calls for one font give two pointers, and each must be
// released.
const char* const* FontOwnEncodingEntry(FontHandle font) {
  const ResourceTarget target = FindFont(font);
  pdf_obj* given = DictValue(target.object, "Encoding");
  auto encoding = std::make_unique<OwnEncoding>();
  // An explicit Encoding contributes its Differences; without one, the font's built-in encoding is
  // used.
  encoding->storage = given != nullptr ? DifferencesOf(given) : BuiltInEncodingOf(target);
  for (int code = 0; code < 256; ++code) {
    if (!encoding->storage[code].empty()) encoding->names[code] = encoding->storage[code].c_str();
  }
  // Taken before the move: moving the unique_ptr leaves the OwnEncoding, and so this address,
  // where it is.
  const char* const* names = encoding->names.data();
  OwnEncodings().emplace(names, std::move(encoding));
  return names;
}

void ReleaseFontOwnEncodingEntry(FontHandle, const char* const* names) {
  // A pointer never handed out, or one already released, raises kErrBadArgument.
  if (OwnEncodings().erase(names) == 0) Host::Raise(kErrBadArgument);
}

FontMetrics DescriptorMetrics(pdf_obj* descriptor) {
  // Every absent key reads as 0 after rounding.
  auto value = [&](const char* key) { return Round16(DictNumber(descriptor, key).value_or(0)); };
  FontMetrics m{};
  m.flags = Round32(DictNumber(descriptor, "Flags").value_or(0));
  m.fontBox = NormalisedBox(DictNumbers(descriptor, "FontBBox"));
  m.missingWidth = value("MissingWidth");
  m.stemV = value("StemV");
  m.stemH = value("StemH");
  m.capHeight = value("CapHeight");
  m.xHeight = value("XHeight");
  m.ascent = value("Ascent");
  m.descent = value("Descent");
  m.leading = value("Leading");
  m.maxWidth = value("MaxWidth");
  m.avgWidth = value("AvgWidth");
  m.italicAngle = value("ItalicAngle");
  return m;
}

FontMetrics AfmMetrics(const StandardFontMetrics& afm) {
  FontMetrics m{};
  // Derives Flags from AFM properties, and any non-zero italic angle sets Italic. MissingWidth,
  // Leading, MaxWidth and AvgWidth stay 0.
  m.flags = (afm.fixedPitch ? kFontFixedPitch : 0) | (afm.serif ? kFontSerif : 0) |
            (afm.symbolic ? kFontSymbolic : kFontNonsymbolic) |
            (afm.italicAngle != 0 ? kFontItalic : 0);
  m.fontBox = NormalisedBox({afm.fontBox[0], afm.fontBox[1], afm.fontBox[2], afm.fontBox[3]});
  m.stemV = Round16(afm.stemV);
  m.stemH = Round16(afm.stemH);
  m.capHeight = Round16(afm.capHeight);
  m.xHeight = Round16(afm.xHeight);
  m.ascent = Round16(afm.ascent);
  m.descent = Round16(afm.descent);
  m.italicAngle = Round16(afm.italicAngle);
  return m;
}

void FontMetricsEntry(FontHandle font, FontMetrics* metrics, std::int32_t size) {
  // Any size other than exactly sizeof(FontMetrics) is refused.
  if (metrics == nullptr || size != static_cast<std::int32_t>(sizeof(FontMetrics)))
    Host::Raise(kErrBadArgument);
  pdf_obj* dict = FindFont(font).object;
  // A FontDescriptor wins over the standard metrics, and with neither the result is all zeros.
  if (pdf_obj* descriptor = DictValue(dict, "FontDescriptor")) {
    *metrics = DescriptorMetrics(descriptor);
  } else if (const StandardFontMetrics* afm = StandardMetrics(dict)) {
    *metrics = AfmMetrics(*afm);
  } else {
    *metrics = FontMetrics{};
  }
}

// Reads FontBBox from the font dictionary itself, not from its descriptor.
void FontBoxEntry(FontHandle font, FixedRect* box) {
  if (box == nullptr) Host::Raise(kErrBadArgument);
  *box = NormalisedBox(DictNumbers(FindFont(font).object, "FontBBox"));
}

// The glyph names by code of a standard font: its named or base encoding, else its own built-in
// encoding, with the Differences over it.
std::array<std::string, 256> StandardFontGlyphNames(pdf_obj* dict, const StandardFontMetrics& afm) {
  // Starts from the AFM's built-in encoding.
  std::array<std::string, 256> names = afm.builtInEncoding;
  pdf_obj* encoding = DictValue(dict, "Encoding");
  // The base is the Encoding name, or the BaseEncoding of an Encoding dictionary. Any other kind
  // leaves it empty.
  std::string base = KindOf(encoding) == PdfKind::Name ? DictName(dict, "Encoding") : "";
  if (KindOf(encoding) == PdfKind::Dict) base = DictName(encoding, "BaseEncoding");
  const char* table[256] = {};
  if (!base.empty()) pdf_load_encoding(table, base.c_str());
  // The base replaces the built-in names only when its loaded table names some glyph, so an
  // unknown base name keeps the built-in encoding.
  if (std::any_of(std::begin(table), std::end(table),
                  [](const char* name) { return name != nullptr; })) {
    for (int code = 0; code < 256; ++code) names[code] = table[code] != nullptr ? table[code] : "";
  }
  // Differences then override code by code; codes they leave empty keep the earlier name.
  std::array<std::string, 256> differences = DifferencesOf(encoding);
  for (int code = 0; code < 256; ++code) {
    if (!differences[code].empty()) names[code] = differences[code];
  }
  return names;
}

// widths must hold 256 entries. Every code starts at MissingWidth, which is 0 without a
// descriptor.
void FontWidthsEntry(FontHandle font, std::int16_t* widths) {
  if (widths == nullptr) Host::Raise(kErrBadArgument);
  pdf_obj* dict = FindFont(font).object;
  pdf_obj* descriptor = DictValue(dict, "FontDescriptor");
  std::int16_t missing =
      descriptor != nullptr ? Round16(DictNumber(descriptor, "MissingWidth").value_or(0)) : 0;
  std::fill(widths, widths + 256, missing);
  const StandardFontMetrics* afm = StandardMetrics(dict);
  // AFM widths apply only to a standard font with no Widths array. Glyph names the AFM lacks keep
  // the missing width.
  if (KindOf(DictValue(dict, "Widths")) != PdfKind::Array && afm != nullptr) {
    std::array<std::string, 256> names = StandardFontGlyphNames(dict, *afm);
    for (int code = 0; code < 256; ++code) {
      auto found = afm->widths.find(names[code]);
      if (found != afm->widths.end()) widths[code] = Round16(found->second);
    }
    return;
  }
  // Widths[i] belongs to code FirstChar+i. For example, FirstChar 32 with three widths fills codes
  // 32, 33 and 34, and codes outside 0..255 are dropped.
  const double first = DictNumber(dict, "FirstChar").value_or(0);
  std::vector<double> given = DictNumbers(dict, "Widths");
  for (std::size_t i = 0; i < given.size(); ++i) {
    const double code = first + static_cast<double>(i);
    if (code >= 0 && code < 256) widths[static_cast<int>(code)] = Round16(given[i]);
  }
}

void Type3FontMatrixEntry(FontHandle font, FixedMatrix* matrix) {
  if (matrix == nullptr) Host::Raise(kErrBadArgument);
  std::vector<double> m = DictNumbers(FindFont(font).object, "FontMatrix");
  // Fewer than six numbers fall back to a 0.001 scale with no skew or offset, so a 1000-unit glyph
  // maps to 1 text-space unit.
  if (m.size() < 6) m = {0.001, 0, 0, 0.001, 0, 0};
  *matrix = FixedMatrix{FixedFromDouble(m[0]), FixedFromDouble(m[1]), FixedFromDouble(m[2]),
                        FixedFromDouble(m[3]), FixedFromDouble(m[4]), FixedFromDouble(m[5])};
}

CosValue FontDictionaryEntry(FontHandle font) {
  const ResourceTarget target = FindFont(font);
  // Hands the dictionary out as a Cos value of the document that owns the font.
  return HandOut(*target.doc, target.object);
}

FontHandle DescendantFontEntry(FontHandle font) {
  const ResourceTarget target = FindFont(font);
  // Only a Type0 font has a descendant.
  if (Subtype(target.object) != "Type0") return nullptr;
  fz_context* ctx = target.doc->Context();
  pdf_obj* descendant = nullptr;
  EngineCall(ctx, kErrMissingObject, [&] {
    // Takes the first DescendantFonts element, resolved. Anything but a dictionary yields null,
    // and engine errors are raised as kErrMissingObject.
    descendant = pdf_resolve_indirect(
        ctx, pdf_array_get(ctx, pdf_dict_gets(ctx, target.object, "DescendantFonts"), 0));
    if (!pdf_is_dict(ctx, descendant)) descendant = nullptr;
  });
  return descendant == nullptr ? nullptr : HandOutFont(*target.doc, descendant);
}

const char* Type0EncodingNameEntry(FontHandle font) {
  const ResourceTarget target = FindFont(font);
  // Non-Type0 fonts answer null.
  if (Subtype(target.object) != "Type0") return nullptr;
  fz_context* ctx = target.doc->Context();
  const char* name = nullptr;
  EngineCall(ctx, kErrMissingObject, [&] {
    pdf_obj* encoding = pdf_dict_gets(ctx, target.object, "Encoding");
    // An embedded CMap stream is named by its CMapName. When that is absent, the name check fails
    // and null is returned.
    if (pdf_is_stream(ctx, encoding)) encoding = pdf_dict_gets(ctx, encoding, "CMapName");
    if (pdf_is_name(ctx, encoding)) name = pdf_to_name(ctx, encoding);
  });
  return name;
}

}  // namespace

// Declared at namespace scope, outside the anonymous namespace, so the table below can point at
// its externally linked definition.
std::int32_t FontToUnicodeEntry(FontHandle font, const std::uint8_t* bytes, std::int32_t count,
                                std::uint8_t* out, std::int32_t size);

// Binds each PDModel selector to its entry. The Host constructor calls this on its PDModel table.
void ServeFontEntries(ServedTable& table) {
  table.Serve<pdmodel::FontName>(&FontNameEntry);
  table.Serve<pdmodel::FontSubtype>(&FontSubtypeEntry);
  table.Serve<pdmodel::FontCharSetKind>(&FontCharSetKindEntry);
  table.Serve<pdmodel::FontEncodingIndex>(&FontEncodingIndexEntry);
  table.Serve<pdmodel::FontOwnEncoding>(&FontOwnEncodingEntry);
  table.Serve<pdmodel::ReleaseFontOwnEncoding>(&ReleaseFontOwnEncodingEntry);
  table.Serve<pdmodel::FontMetricsOf>(&FontMetricsEntry);
  table.Serve<pdmodel::FontBox>(&FontBoxEntry);
  table.Serve<pdmodel::FontWidths>(&FontWidthsEntry);
  table.Serve<pdmodel::Type3FontMatrix>(&Type3FontMatrixEntry);
  table.Serve<pdmodel::FontDictionary>(&FontDictionaryEntry);
  table.Serve<pdmodel::DescendantFont>(&DescendantFontEntry);
  table.Serve<pdmodel::Type0EncodingName>(&Type0EncodingNameEntry);
  table.Serve<pdmodel::FontToUnicode>(&FontToUnicodeEntry);
}
