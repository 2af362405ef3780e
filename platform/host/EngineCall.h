// Engine calls under the engine's own error handling, turned into host raises once it has unwound.
#pragma once

#include <mupdf/fitz.h>

#include "platform/host/Host.h"

// Runs body, which makes engine calls only: the engine leaves it by a long jump, so its locals must
// be trivial and it must never raise or throw. An engine error raises code (kErrNoMemory when the
// engine ran out of memory) after the engine's frame is gone.
template <class Body>
void EngineCall(fz_context* ctx, ErrorCode code, Body&& body) {
  volatile int failure = 0;
  fz_try(ctx) { body(); }
  fz_catch(ctx) { failure = fz_caught(ctx) == FZ_ERROR_MEMORY ? 2 : 1; }
  if (failure == 2) Host::Raise(kErrNoMemory);
  if (failure == 1) Host::Raise(code);
}
