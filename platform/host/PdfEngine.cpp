#include "platform/host/PdfEngine.h"

#include <new>

PdfEngine::PdfEngine() : context_(fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT)) {
  if (context_ == nullptr) throw std::bad_alloc();
  fz_set_error_callback(context_, &PdfEngine::Keep, this);
  fz_set_warning_callback(context_, &PdfEngine::Keep, this);
  fz_register_document_handlers(context_);
}

PdfEngine::~PdfEngine() { fz_drop_context(context_); }

// Called from inside the engine: nothing here may throw through it.
void PdfEngine::Keep(void* engine, const char* message) {
  try {
    static_cast<PdfEngine*>(engine)->lastMessage_ = message;
  } catch (...) {
  }
}
