#include "platform/host/PdfEngine.h"

#include <new>

PdfEngine::PdfEngine() : context_(fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT)) {
  if (context_ == nullptr) throw std::bad_alloc();
  fz_register_document_handlers(context_);
}

PdfEngine::~PdfEngine() { fz_drop_context(context_); }
