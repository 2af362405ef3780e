/*
 * Wraps the inner allocator and the engine's message callbacks to tell whether a drawing ran out
 * of memory. Every allocation answer passes through Noted. A null answer records its size, and the
 * engine's immediate retry of that same size clears it, while a request of any other size sets
 * ranOut_. Messages that match a decoder string exactly also set ranOut_, and every message is
 * passed on to the warning budget.
 */
#include "platform/host/draw/MemoryWatch.h"

#include <cstring>

namespace {

// What the system decoders say, through the engine, when an allocation of theirs failed: they
// allocate outside the engine's allocator. Only the whole message counts.
constexpr const char* kDecodersRunningOut[] = {
    "openjpeg error: Not enough memory for tile data",
    "openjpeg error: Size of tile data exceeds system limits",
    "jpeg error: Insufficient memory (case 4)",
};

}  // namespace

CMemoryWatch::CMemoryWatch(const fz_alloc_context* inner)
    : inner_(inner), allocator_{this, &Allocate, &Reallocate, &Free} {}

void CMemoryWatch::WatchMessages(fz_context* ctx) {
  fz_set_warning_callback(ctx, &NoteWarning, this);
  fz_set_error_callback(ctx, &NoteError, this);
}

void CMemoryWatch::Forget() {
  refusedSize_ = 0;
  ranOut_ = false;
}

// Example: malloc(64) answers null, so refusedSize_ is 64. A retry of 64 resets it to 0, but a
// next request of 32 sets ranOut_.
void* CMemoryWatch::Noted(void* block, std::size_t size) {
  if (refusedSize_ != 0 && size != refusedSize_) ranOut_ = true;
  refusedSize_ = block == nullptr ? size : 0;
  return block;
}

void* CMemoryWatch::Allocate(void* user, std::size_t size) {
  auto& watch = *static_cast<CMemoryWatch*>(user);
  return watch.Noted(watch.inner_->malloc(watch.inner_->user, size), size);
}

void* CMemoryWatch::Reallocate(void* user, void* block, std::size_t size) {
  auto& watch = *static_cast<CMemoryWatch*>(user);
  return watch.Noted(watch.inner_->realloc(watch.inner_->user, block, size), size);
}

// Frees are not noted, so a refusal still pending stays pending.
void CMemoryWatch::Free(void* user, void* block) {
  const auto& watch = *static_cast<CMemoryWatch*>(user);
  watch.inner_->free(watch.inner_->user, block);
}

// The whole string is compared, so a message that merely contains a document's own words cannot
// match.
void CMemoryWatch::NoteMessage(const char* message) {
  for (const char* running : kDecodersRunningOut) {
    if (std::strcmp(message, running) == 0) ranOut_ = true;
  }
}

void CMemoryWatch::NoteWarning(void* user, const char* message) {
  auto& watch = *static_cast<CMemoryWatch*>(user);
  watch.NoteMessage(message);
  watch.warnings_.Note("warning", message);
}

void CMemoryWatch::NoteError(void* user, const char* message) {
  auto& watch = *static_cast<CMemoryWatch*>(user);
  watch.NoteMessage(message);
  watch.warnings_.Note("error", message);
}
