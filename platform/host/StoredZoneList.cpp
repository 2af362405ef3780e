#include "platform/host/StoredZoneList.h"

#include <mupdf/pdf.h>

#include "platform/host/EngineCall.h"
#include "platform/host/HostDocument.h"

namespace {

constexpr std::size_t kListSize = 64 * 1024;

// Appends text and a line end, cutting what does not fit.
void Append(char* list, std::size_t& used, const char* text, std::size_t length) {
  const std::size_t room = kListSize - 1 - used;
  const std::size_t n = length < room ? length : room;
  for (std::size_t i = 0; i < n; ++i) list[used++] = text[i];
  if (used < kListSize - 1) list[used++] = '\n';
  list[used] = '\0';
}

}  // namespace

std::string DescribeStoredZones(HostDocument& doc, std::int32_t page) {
  if (page < 0 || page >= doc.PageCount()) Host::Raise(kErrBadArgument);
  fz_context* ctx = doc.Context();
  std::string list(kListSize, '\0');
  char* out = list.data();
  std::size_t used = 0;
  pdf_obj* pageDict = doc.PageObject(page);
  EngineCall(ctx, kErrMissingObject, [&] {
    pdf_obj* stored = pdf_dict_gets(ctx, pageDict, "QRNPrivAnnots");
    for (int p = 0; p < pdf_dict_len(ctx, stored); ++p) {
      const char* product = pdf_to_name(ctx, pdf_dict_get_key(ctx, stored, p));
      pdf_obj* zones = pdf_dict_get_val(ctx, stored, p);
      for (int z = 0; z < pdf_array_len(ctx, zones); ++z) {
        char element[1024];
        std::size_t length = 0;
        char* text = pdf_sprint_obj(ctx, element, sizeof element, &length, pdf_array_get(ctx, zones, z), 1, 1);
        char line[1200];
        const std::size_t n = fz_snprintf(line, sizeof line, "%s %.*s", product, static_cast<int>(length), text);
        if (text != element) fz_free(ctx, text);
        Append(out, used, line, n < sizeof line ? n : sizeof line - 1);
      }
    }
  });
  list.resize(used);
  return list;
}
