#include "platform/host/PdfEngine.h"

#include <new>

namespace {
void Quiet(void*, const char*) {}
}  // namespace

// The engine's cache may grow as far as the engine's budget: past a smaller size of its own, every
// item stored while a page's fonts are all in use would walk the whole cache, and a page of
// thousands of fonts would read in time that grows with their square. Within the budget the cache
// still gives way to a request that would pass it.
PdfEngine::PdfEngine() : context_(fz_new_context(memory_.Allocator(), nullptr, gEngineBudget)) {
  if (context_ == nullptr) throw std::bad_alloc();
  fz_set_error_callback(context_, &Quiet, nullptr);
  fz_set_warning_callback(context_, &Quiet, nullptr);
  fz_register_document_handlers(context_);
}

PdfEngine::~PdfEngine() { fz_drop_context(context_); }
