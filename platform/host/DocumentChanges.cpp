#include "platform/host/DocumentChanges.h"

#include <memory>

#include "platform/host/EngineCall.h"
#include "platform/host/EngineMemory.h"
#include "platform/host/HostDocument.h"

namespace {

struct BufferDrop {
  fz_context* ctx;
  void operator()(fz_buffer* buffer) const { fz_drop_buffer(ctx, buffer); }
};

}  // namespace

DocumentChanges PendingChanges(HostDocument& doc) {
  fz_context* ctx = doc.Context();
  pdf_document* pdf = doc.Pdf();
  if (!pdf_has_unsaved_changes(ctx, pdf)) return {pdf->file_size, {}};
  fz_buffer* volatile buffer = nullptr;
  const EngineBudget budget(doc.Account());
  EngineCall(ctx, kErrDocWrite, [&] {
    fz_output* volatile out = nullptr;
    fz_try(ctx) {
      buffer = fz_new_buffer(ctx, 4096);
      out = fz_new_output_with_buffer(ctx, buffer);
      pdf_write_document(ctx, pdf, out, &pdf_default_write_options);
      fz_close_output(ctx, out);
    }
    fz_always(ctx) { fz_drop_output(ctx, out); }
    fz_catch(ctx) {
      fz_drop_buffer(ctx, buffer);
      fz_rethrow(ctx);
    }
  });
  const std::unique_ptr<fz_buffer, BufferDrop> written(buffer, BufferDrop{ctx});
  if (budget.RanOut()) Host::Raise(kErrNoMemory);
  unsigned char* data = nullptr;
  const std::size_t size = fz_buffer_storage(ctx, written.get(), &data);
  return {0, std::string(reinterpret_cast<const char*>(data), size)};
}
