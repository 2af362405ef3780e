// Whether a drawing ran out of memory, known from the failures themselves and never from the words
// of a message the document can put its names into: an allocation the system refused and the engine
// gave up on, or a system decoder's own fixed words for the allocation it could not make.
#pragma once

#include <mupdf/fitz.h>

#include <cstddef>

#include "platform/host/draw/WarningBudget.h"

class CMemoryWatch {
 public:
  // Watches the allocations of inner, which must outlive the watch.
  explicit CMemoryWatch(const fz_alloc_context* inner);
  CMemoryWatch(const CMemoryWatch&) = delete;
  CMemoryWatch& operator=(const CMemoryWatch&) = delete;

  // The allocator to make the engine's context with.
  const fz_alloc_context* Allocator() const { return &allocator_; }
  // Installs the engine's message callbacks on ctx: warnings and errors go to Warnings(), and a
  // decoder's words for an allocation it could not make are noted.
  void WatchMessages(fz_context* ctx);
  CWarningBudget& Warnings() { return warnings_; }
  // Forgets what was noted: a drawing's child starts afresh from what the open went through.
  void Forget();
  // True once a request was answered null and not retried (the engine retries one at once after
  // emptying its caches), or a decoder said it could not allocate.
  bool RanOut() const { return ranOut_ || refusedSize_ != 0; }

 private:
  static void* Allocate(void* user, std::size_t size);
  static void* Reallocate(void* user, void* block, std::size_t size);
  static void Free(void* user, void* block);
  static void NoteWarning(void* user, const char* message);
  static void NoteError(void* user, const char* message);
  void* Noted(void* block, std::size_t size);
  void NoteMessage(const char* message);

  const fz_alloc_context* inner_;
  fz_alloc_context allocator_;
  std::size_t refusedSize_ = 0;  // the size of a request answered null and not retried yet
  bool ranOut_ = false;
  CWarningBudget warnings_;
};
