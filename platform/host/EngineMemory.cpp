#include "platform/host/EngineMemory.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>

std::size_t gEngineBudget = std::size_t{1} << 30;

EngineMemory::EngineMemory() : allocator_{this, &Allocate, &Reallocate, &Free} {}

bool EngineMemory::Admits(std::size_t more, std::size_t size) {
  // The engine retries a refused request at once after each round of emptying its caches; any
  // other request means it gave that one up.
  if (refused_ && size != refusedSize_) ranOut_ = true;
  refused_ = live_ > limit_ || more > limit_ - live_;
  refusedSize_ = size;
  return !refused_;
}

// Blocks are counted at the size malloc gave them, so the count is what the engine holds.
void* EngineMemory::Allocate(void* user, std::size_t size) {
  auto& memory = *static_cast<EngineMemory*>(user);
  if (!memory.Admits(size, size)) return nullptr;
  void* block = std::malloc(size);
  if (block != nullptr) memory.live_ += malloc_usable_size(block);
  return block;
}

void* EngineMemory::Reallocate(void* user, void* block, std::size_t size) {
  if (block == nullptr) return Allocate(user, size);
  auto& memory = *static_cast<EngineMemory*>(user);
  const std::size_t old = malloc_usable_size(block);
  if (!memory.Admits(size > old ? size - old : 0, size)) return nullptr;
  void* moved = std::realloc(block, size);
  if (moved != nullptr) memory.live_ = memory.live_ - old + malloc_usable_size(moved);
  return moved;
}

void EngineMemory::Free(void* user, void* block) {
  static_cast<EngineMemory*>(user)->live_ -= malloc_usable_size(block);  // 0 for null
  std::free(block);
}

EngineBudget::EngineBudget(EngineMemory& memory)
    : memory_(memory), savedLimit_(memory.limit_), savedRanOut_(memory.ranOut_) {
  memory.limit_ = std::min(savedLimit_, gEngineBudget);
  memory.refused_ = false;
  memory.ranOut_ = false;
}

EngineBudget::~EngineBudget() {
  memory_.ranOut_ = savedRanOut_ || RanOut();
  memory_.refused_ = false;
  memory_.limit_ = savedLimit_;
}

bool EngineBudget::RanOut() const { return memory_.ranOut_ || memory_.refused_; }
