// The engine's allocator: it counts the bytes the engine holds, so that a page's reading or a
// drawing can be held to a budget of engine memory while it runs.
#pragma once

#include <mupdf/fitz.h>

#include <cstddef>
#include <cstdint>

// The most memory the engine may hold, all its blocks counted (open documents, its caches, what the
// run makes), while a page is read or drawn. An ordinary page needs a few MB, a scan drawn at
// 1,200 dpi some hundred; a page asking for more (an image of 65,535 x 65,535 pixels, a sampled
// function of 2^32 samples, thousands of fonts) is refused, and the host's peak stays near 1 GB.
// Tests lower it.
extern std::size_t gEngineBudget;

class EngineMemory {
 public:
  EngineMemory();
  EngineMemory(const EngineMemory&) = delete;
  EngineMemory& operator=(const EngineMemory&) = delete;

  // The allocator to make the engine's context with; it must outlive the context.
  const fz_alloc_context* Allocator() const { return &allocator_; }
  // The bytes the engine holds now.
  std::size_t LiveBytes() const { return live_; }

 private:
  friend class EngineBudget;

  static void* Allocate(void* user, std::size_t size);
  static void* Reallocate(void* user, void* block, std::size_t size);
  static void Free(void* user, void* block);
  // Whether the budget admits more bytes; a refusal the engine does not retry at once (after it
  // emptied its caches) is remembered as the budget run out.
  bool Admits(std::size_t more, std::size_t size);

  fz_alloc_context allocator_;
  std::size_t live_ = 0;
  std::size_t limit_ = SIZE_MAX;
  std::size_t refusedSize_ = 0;  // the size of a refused request not retried yet
  bool refused_ = false;
  bool ranOut_ = false;
};

// Holds the engine to gEngineBudget while it lives: a request that would take the engine's memory
// beyond it is answered null before any system allocation, which the engine turns into its
// out-of-memory error once emptying its caches did not make room. Scopes nest.
class EngineBudget {
 public:
  explicit EngineBudget(EngineMemory& memory);
  ~EngineBudget();
  EngineBudget(const EngineBudget&) = delete;
  EngineBudget& operator=(const EngineBudget&) = delete;

  // True once a request was refused for good in the scope: whatever the engine made of the failure
  // (some of its errors end in a warning only), what it produced is incomplete.
  bool RanOut() const;

 private:
  EngineMemory& memory_;
  std::size_t savedLimit_;
  bool savedRanOut_;
};
