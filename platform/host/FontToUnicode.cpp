// PDModel 309: the text of a string shown with a font, every UTF-16 unit of each character code's
// mapping in order (a ligature gives all its letters).
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/host/HostResources.h"

namespace {

struct CMaps {
  fz_context* ctx;
  bool type0 = false;
  pdf_cmap* encoding = nullptr;    // codes of a Type0 font
  pdf_cmap* toUnicode = nullptr;   // codes to Unicode
  pdf_cmap* cidUnicode = nullptr;  // CIDs to Unicode, for a predefined CMap without /ToUnicode
  ~CMaps() {
    pdf_drop_cmap(ctx, encoding);
    pdf_drop_cmap(ctx, toUnicode);
    pdf_drop_cmap(ctx, cidUnicode);
  }
};

// What load answers, or null when the engine fails: a broken CMap only costs the translation.
template <class Result, class Load>
Result* TryEngine(fz_context* ctx, Load&& load) {
  Result* volatile result = nullptr;
  fz_try(ctx) { result = load(); }
  fz_catch(ctx) { result = nullptr; }
  return result;
}

// The ordering of a Type0 font's CIDFont ("Japan1", ...), "" when it has none.
std::string OrderingOf(fz_context* ctx, pdf_obj* dict) {
  const char* ordering = TryEngine<const char>(ctx, [&]() -> const char* {
    pdf_obj* descendant = pdf_array_get(ctx, pdf_dict_gets(ctx, dict, "DescendantFonts"), 0);
    pdf_obj* value = pdf_dict_getp(ctx, descendant, "CIDSystemInfo/Ordering");
    return pdf_is_string(ctx, value) ? pdf_to_text_string(ctx, value) : nullptr;
  });
  return ordering == nullptr ? "" : ordering;
}

void LoadCMaps(const ResourceTarget& font, CMaps& cmaps) {
  fz_context* ctx = cmaps.ctx;
  pdf_document* doc = font.doc->Pdf();
  pdf_obj* dict = font.object;
  cmaps.type0 = DictName(dict, "Subtype") == "Type0";
  cmaps.toUnicode = TryEngine<pdf_cmap>(ctx, [&]() -> pdf_cmap* {
    pdf_obj* stream = pdf_dict_gets(ctx, dict, "ToUnicode");
    return pdf_is_stream(ctx, stream) ? pdf_load_embedded_cmap(ctx, doc, stream) : nullptr;
  });
  if (!cmaps.type0) return;
  cmaps.encoding = TryEngine<pdf_cmap>(ctx, [&]() -> pdf_cmap* {
    pdf_obj* encoding = pdf_dict_gets(ctx, dict, "Encoding");
    if (pdf_is_name(ctx, encoding)) return pdf_load_system_cmap(ctx, pdf_to_name(ctx, encoding));
    return pdf_is_stream(ctx, encoding) ? pdf_load_embedded_cmap(ctx, doc, encoding) : nullptr;
  });
  if (cmaps.encoding == nullptr) return;
  std::string ordering = OrderingOf(ctx, dict);
  if (ordering == "Japan1" || ordering == "GB1" || ordering == "CNS1" || ordering == "Korea1") {
    std::string name = "Adobe-" + ordering + "-UCS2";
    cmaps.cidUnicode =
        TryEngine<pdf_cmap>(ctx, [&] { return pdf_load_system_cmap(ctx, name.c_str()); });
  }
}

// Appends the UTF-16 units of the code's text, one per character; none when it has no text. A
// character beyond the 16-bit range cannot be one unit and becomes U+FFFD.
void AppendUnits(pdf_cmap* cmap, unsigned key, std::vector<std::uint16_t>& units) {
  int text[PDF_MRANGE_CAP + 1] = {};
  const int length =
      std::min(pdf_lookup_cmap_full(cmap, key, text), static_cast<int>(PDF_MRANGE_CAP));
  for (int i = 0; i < length; ++i) {
    if (text[i] <= 0) continue;
    const bool wide = text[i] > 0xFFFF || (text[i] >= 0xD800 && text[i] <= 0xDBFF);
    units.push_back(wide ? 0xFFFD : static_cast<std::uint16_t>(text[i]));
  }
}

std::vector<std::uint16_t> Translate(const CMaps& cmaps, const std::uint8_t* bytes,
                                     std::int32_t count) {
  std::vector<std::uint16_t> units;
  units.reserve(static_cast<std::size_t>(count));
  bool mapped = false;
  auto* s = const_cast<unsigned char*>(bytes);
  unsigned char* end = s + count;
  while (s < end) {
    unsigned code = *s;
    int used = 1;
    if (cmaps.encoding != nullptr) {
      used = pdf_decode_cmap(cmaps.encoding, s, end, &code);
    } else if (cmaps.type0 && end - s >= 2) {  // a CMap the engine does not know: two-byte codes
      code = s[0] << 8 | s[1];
      used = 2;
    }
    const std::size_t before = units.size();
    if (cmaps.toUnicode != nullptr) AppendUnits(cmaps.toUnicode, code, units);
    if (units.size() == before &&
        cmaps.cidUnicode != nullptr) {  // a code the ToUnicode map lacks: as without one
      const int cid = pdf_lookup_cmap(cmaps.encoding, code);
      if (cid >= 0) AppendUnits(cmaps.cidUnicode, static_cast<unsigned>(cid), units);
    }
    mapped = mapped || units.size() != before;
    if (units.size() == before) units.push_back(0);
    s += used > 0 ? used : 1;
  }
  if (!mapped) units.clear();
  return units;
}

}  // namespace

std::int32_t FontToUnicodeEntry(FontHandle font, const std::uint8_t* bytes, std::int32_t count,
                                std::uint8_t* out, std::int32_t size) {
  if (count < 0 || (bytes == nullptr && count > 0) || size < 0) Host::Raise(kErrBadArgument);
  const ResourceTarget target = FindFont(font);
  CMaps cmaps{target.doc->Context()};
  LoadCMaps(target, cmaps);
  if (cmaps.toUnicode == nullptr && cmaps.cidUnicode == nullptr) return 0;
  std::vector<std::uint16_t> units = Translate(cmaps, bytes, count);
  const auto needed = static_cast<std::int32_t>(units.size() * 2);
  if (out == nullptr) return needed;
  const std::int32_t written = std::min(needed, size - size % 2);
  for (std::int32_t i = 0; i < written / 2; ++i) {
    out[2 * i] = static_cast<std::uint8_t>(units[i] >> 8);
    out[2 * i + 1] = static_cast<std::uint8_t>(units[i]);
  }
  return written;
}
