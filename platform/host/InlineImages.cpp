#include "platform/host/InlineImages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/host/Host.h"

namespace {

// One pixel of grey: what the engine reads in the place of every inline image.
constexpr std::string_view kStandIn{"BI /W 1 /H 1 /BPC 8 /CS /G ID \0 EI", 34};

enum class Found { Image, None, NoMemory };

struct ImageSpan {
  std::size_t begin = 0;       // the B of BI
  std::size_t dataFrom = 0;    // the first byte after ID and its white space
  std::uint64_t declared = 0;  // bytes of unfiltered data the dictionary declares; 0 when unknown
};

// The components of the image's colour space as the engine would load it; 0 when it cannot.
int Components(fz_context* ctx, pdf_obj* dict, pdf_obj* resources) {
  pdf_obj* space = pdf_dict_geta(ctx, dict, PDF_NAME(ColorSpace), PDF_NAME(CS));
  if (pdf_is_name(ctx, space)) {
    pdf_obj* named = pdf_dict_get(ctx, pdf_dict_get(ctx, resources, PDF_NAME(ColorSpace)), space);
    if (named != nullptr) space = named;
  }
  if (space == nullptr) return 0;
  fz_colorspace* loaded = pdf_load_colorspace(ctx, space);
  const int n = fz_colorspace_n(ctx, loaded);
  fz_drop_colorspace(ctx, loaded);
  return n;
}

std::uint64_t DeclaredBytes(fz_context* ctx, pdf_obj* dict, pdf_obj* resources) {
  pdf_obj* filter = pdf_dict_geta(ctx, dict, PDF_NAME(Filter), PDF_NAME(F));
  if (filter != nullptr && !(pdf_is_array(ctx, filter) && pdf_array_len(ctx, filter) == 0))
    return 0;
  const int w = pdf_to_int(ctx, pdf_dict_geta(ctx, dict, PDF_NAME(Width), PDF_NAME(W)));
  const int h = pdf_to_int(ctx, pdf_dict_geta(ctx, dict, PDF_NAME(Height), PDF_NAME(H)));
  const bool mask = pdf_to_bool(ctx, pdf_dict_geta(ctx, dict, PDF_NAME(ImageMask), PDF_NAME(IM)));
  const int bpc =
      mask ? 1
           : pdf_to_int(ctx, pdf_dict_geta(ctx, dict, PDF_NAME(BitsPerComponent), PDF_NAME(BPC)));
  const int n = mask ? 1 : Components(ctx, dict, resources);
  if (w <= 0 || h <= 0 || bpc <= 0 || bpc > 32 || n <= 0 || n > 32) return 0;
  return (static_cast<std::uint64_t>(w) * n * bpc + 7) / 8 * static_cast<std::uint64_t>(h);
}

// Reads an image's dictionary and the white space after its ID from stm, which stands just after
// BI. False, with stm where the engine's parse stopped, for a dictionary the engine refuses.
bool ReadImageHead(fz_context* ctx, pdf_document* doc, pdf_obj* resources, fz_stream* stm,
                   pdf_lexbuf* buf, std::size_t offset, ImageSpan& span) {
  pdf_obj* volatile dict = nullptr;
  volatile bool read = true;
  fz_try(ctx) {
    dict = pdf_parse_dict(ctx, doc, stm, buf);
    if (fz_read_byte(ctx, stm) == '\r' && fz_peek_byte(ctx, stm) == '\n') fz_read_byte(ctx, stm);
    span.dataFrom = offset + static_cast<std::size_t>(fz_tell(ctx, stm));
    span.declared = 0;
    fz_try(ctx) { span.declared = DeclaredBytes(ctx, dict, resources); }
    fz_catch(ctx) {
      if (fz_caught(ctx) == FZ_ERROR_MEMORY) fz_rethrow(ctx);
    }
  }
  fz_always(ctx) { pdf_drop_obj(ctx, dict); }
  fz_catch(ctx) {
    if (fz_caught(ctx) == FZ_ERROR_MEMORY) fz_rethrow(ctx);
    read = false;
  }
  return read;
}

// The next inline image from offset on, the content lexed as the engine lexes it.
Found NextImage(fz_context* ctx, pdf_document* doc, pdf_obj* resources,
                const std::vector<unsigned char>& content, std::size_t offset, ImageSpan& span) {
  fz_stream* volatile stm = nullptr;
  volatile Found found = Found::None;
  pdf_lexbuf buf;
  pdf_lexbuf_init(ctx, &buf, PDF_LEXBUF_SMALL);
  fz_try(ctx) {
    stm = fz_open_memory(ctx, content.data() + offset, content.size() - offset);
    for (pdf_token token = pdf_lex(ctx, stm, &buf); token != PDF_TOK_EOF && found == Found::None;
         token = pdf_lex(ctx, stm, &buf)) {
      if (token != PDF_TOK_KEYWORD || std::strcmp(buf.scratch, "BI") != 0) continue;
      span.begin = offset + static_cast<std::size_t>(fz_tell(ctx, stm)) - 2;
      if (ReadImageHead(ctx, doc, resources, stm, &buf, offset, span)) found = Found::Image;
    }
  }
  fz_always(ctx) {
    fz_drop_stream(ctx, stm);
    pdf_lexbuf_fin(ctx, &buf);
  }
  fz_catch(ctx) { found = Found::NoMemory; }
  return found;
}

// Just after the first EI from from on that the engine takes for the end of an image: E and I
// followed by white space, < or /, or the end of the content. Zero when there is none.
std::size_t EndOfImage(const std::vector<unsigned char>& content, std::size_t from) {
  for (std::size_t i = from; i + 1 < content.size(); ++i) {
    if (content[i] != 'E' || content[i + 1] != 'I') continue;
    if (i + 2 == content.size()) return i + 2;
    const unsigned char next = content[i + 2];
    if (next <= ' ' || next == '<' || next == '/') return i + 2;
  }
  return 0;
}

bool MayHoldImages(const std::vector<unsigned char>& content) {
  constexpr std::string_view kBegin = "BI";
  return std::search(content.begin(), content.end(), kBegin.begin(), kBegin.end()) != content.end();
}

}  // namespace

std::vector<unsigned char> WithStandInImages(fz_context* ctx, pdf_document* doc, pdf_obj* resources,
                                             std::vector<unsigned char> content) {
  if (!MayHoldImages(content)) return content;
  std::vector<unsigned char> out;
  std::size_t copied = 0;
  for (;;) {
    ImageSpan span;
    const Found found = NextImage(ctx, doc, resources, content, copied, span);
    if (found == Found::NoMemory) Host::Raise(kErrNoMemory);
    if (found == Found::None) break;
    const std::size_t present = content.size() - span.dataFrom;
    const std::size_t dataEnd = span.declared != 0 && span.declared <= present
                                    ? span.dataFrom + static_cast<std::size_t>(span.declared)
                                    : span.dataFrom;
    const std::size_t end = EndOfImage(content, dataEnd);
    out.insert(out.end(), content.begin() + static_cast<std::ptrdiff_t>(copied),
               content.begin() + static_cast<std::ptrdiff_t>(span.begin));
    if (end == 0) return out;
    out.insert(out.end(), kStandIn.begin(), kStandIn.end());
    copied = end;
  }
  if (copied == 0) return content;  // no image after all
  out.insert(out.end(), content.begin() + static_cast<std::ptrdiff_t>(copied), content.end());
  return out;
}
