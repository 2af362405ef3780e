#include "platform/host/PdfEngine.h"

#include <new>

namespace {
void Quiet(void*, const char*) {}
}  // namespace

PdfEngine::PdfEngine() : context_(fz_new_context(memory_.Allocator(), nullptr, FZ_STORE_DEFAULT)) {
  if (context_ == nullptr) throw std::bad_alloc();
  fz_set_error_callback(context_, &Quiet, nullptr);
  fz_set_warning_callback(context_, &Quiet, nullptr);
  fz_register_document_handlers(context_);
}

PdfEngine::~PdfEngine() { fz_drop_context(context_); }
