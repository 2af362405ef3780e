#include "platform/host/EngineMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Each block starts with its size, in a header that keeps the engine's part aligned as malloc's.
constexpr std::size_t kHeader = alignof(std::max_align_t);
static_assert(kHeader >= sizeof(std::size_t));

std::byte* BaseOf(void* block) { return static_cast<std::byte*>(block) - kHeader; }

std::size_t SizeOf(void* block) {
  std::size_t size;
  std::memcpy(&size, BaseOf(block), sizeof size);
  return size;
}

void* Stamp(void* base, std::size_t size) {
  std::memcpy(base, &size, sizeof size);
  return static_cast<std::byte*>(base) + kHeader;
}

}  // namespace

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

void* EngineMemory::Allocate(void* user, std::size_t size) {
  auto& memory = *static_cast<EngineMemory*>(user);
  if (size > SIZE_MAX - kHeader || !memory.Admits(kHeader + size, size)) return nullptr;
  void* base = std::malloc(kHeader + size);
  if (base == nullptr) return nullptr;
  memory.live_ += kHeader + size;
  return Stamp(base, size);
}

void* EngineMemory::Reallocate(void* user, void* block, std::size_t size) {
  if (block == nullptr) return Allocate(user, size);
  auto& memory = *static_cast<EngineMemory*>(user);
  const std::size_t old = SizeOf(block);
  if (size > SIZE_MAX - kHeader || !memory.Admits(size > old ? size - old : 0, size))
    return nullptr;
  void* base = std::realloc(BaseOf(block), kHeader + size);
  if (base == nullptr) return nullptr;
  memory.live_ = memory.live_ - old + size;
  return Stamp(base, size);
}

void EngineMemory::Free(void* user, void* block) {
  if (block == nullptr) return;
  static_cast<EngineMemory*>(user)->live_ -= kHeader + SizeOf(block);
  std::free(BaseOf(block));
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
