#include "platform/host/BuiltInEncoding.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/host/EngineMemory.h"

namespace {

bool HasProgram(pdf_obj* descriptor) {
  return descriptor != nullptr && (DictValue(descriptor, "FontFile") != nullptr ||
                                   DictValue(descriptor, "FontFile2") != nullptr ||
                                   DictValue(descriptor, "FontFile3") != nullptr);
}

// Whether the font's codes take their glyph names from its program: a Type1 program always, a
// TrueType one only when symbolic (a non-symbolic one decodes through the standard encodings).
bool UsesBuiltInEncoding(pdf_obj* dict) {
  if (DictValue(dict, "Encoding") != nullptr) return false;
  pdf_obj* descriptor = DictValue(dict, "FontDescriptor");
  if (!HasProgram(descriptor)) return false;
  const std::string subtype = DictName(dict, "Subtype");
  if (subtype == "Type1" || subtype == "MMType1") return true;
  const auto flags = static_cast<long>(DictNumber(descriptor, "Flags").value_or(0));
  return subtype == "TrueType" && (flags & kFontSymbolic) != 0;
}

}  // namespace

std::array<std::string, 256> BuiltInEncodingOf(const ResourceTarget& font) {
  std::array<std::string, 256> names;
  if (!UsesBuiltInEncoding(font.object)) return names;
  fz_context* ctx = font.doc->Context();
  pdf_font_desc* volatile desc = nullptr;
  {
    // The program may inflate to any size: it is loaded within its document's budget.
    const EngineBudget budget(font.doc->Account());
    font.doc->EngineFonts().Note(font.object);  // so that it leaves the engine's cache in turn
    fz_try(ctx) { desc = pdf_load_font(ctx, font.doc->Pdf(), nullptr, font.object); }
    fz_catch(ctx) {}
    if (budget.RanOut()) {
      pdf_drop_font(ctx, desc);
      Host::Raise(kErrNoMemory);
    }
  }
  if (desc == nullptr) return names;
  auto face = static_cast<FT_Face>(fz_font_ft_face(ctx, desc->font));
  if (face != nullptr && FT_HAS_GLYPH_NAMES(face) && desc->cid_to_gid != nullptr) {
    for (std::size_t code = 0; code < 256 && code < desc->cid_to_gid_len; ++code) {
      char name[64] = {};
      const FT_UInt glyph = desc->cid_to_gid[code];
      if (glyph == 0 || FT_Get_Glyph_Name(face, glyph, name, sizeof name) != 0) continue;
      if (std::string(name) != ".notdef") names[code] = name;
    }
  }
  pdf_drop_font(ctx, desc);
  return names;
}
