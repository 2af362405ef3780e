#include "model/ObjectPool.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace {

std::size_t gBytesInUse = 0;
std::size_t gLimit = SIZE_MAX;

}  // namespace

std::size_t PoolBytesInUse() { return gBytesInUse; }

CPoolLimit::CPoolLimit(std::size_t budget) : previous_(gLimit) {
  gLimit = gBytesInUse + std::min(budget, SIZE_MAX - gBytesInUse);
}

CPoolLimit::~CPoolLimit() { gLimit = previous_; }

bool PoolBeyondLimit() { return gBytesInUse > gLimit; }

#ifdef VESK_PLAIN_ALLOCATION

void* PoolAllocate(std::size_t bytes) {
  void* memory = ::operator new(bytes);
  gBytesInUse += bytes;
  return memory;
}

void PoolFree(void* memory, std::size_t bytes) {
  gBytesInUse -= bytes;
  ::operator delete(memory);
}

#else

namespace {

constexpr std::size_t kGrain = 16;           // sizes are rounded up to a multiple of this
constexpr std::size_t kLargestPooled = 256;  // larger objects go to operator new
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeSlot {
  FreeSlot* next;
};

// A free list per size class; new slots are cut from the current chunk. Chunks are kept for the
// process's life (the library's pool resource costs several times more per call).
class CObjectPool {
 public:
  void* Allocate(std::size_t bytes) {
    FreeSlot*& free = free_[ClassOf(bytes)];
    if (free == nullptr) return Cut(SlotBytes(bytes));
    FreeSlot* slot = free;
    free = slot->next;
    return slot;
  }
  void Free(void* memory, std::size_t bytes) {
    FreeSlot*& free = free_[ClassOf(bytes)];
    free = new (memory) FreeSlot{free};
  }

 private:
  static std::size_t ClassOf(std::size_t bytes) {
    return (std::max<std::size_t>(bytes, 1) + kGrain - 1) / kGrain - 1;
  }
  static std::size_t SlotBytes(std::size_t bytes) { return (ClassOf(bytes) + 1) * kGrain; }

  void* Cut(std::size_t bytes) {
    if (left_ < bytes) {
      chunks_.push_back(std::make_unique_for_overwrite<std::byte[]>(kChunkBytes));
      next_ = chunks_.back().get();
      left_ = kChunkBytes;
    }
    void* slot = next_;
    next_ += bytes;
    left_ -= bytes;
    return slot;
  }

  FreeSlot* free_[kLargestPooled / kGrain] = {};
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
};

CObjectPool& Pool() {
  // Never destroyed: objects that static destructors delete at exit still come back to it.
  static auto* pool = new CObjectPool();
  return *pool;
}

}  // namespace

void* PoolAllocate(std::size_t bytes) {
  void* memory = bytes <= kLargestPooled ? Pool().Allocate(bytes) : ::operator new(bytes);
  gBytesInUse += bytes;
  return memory;
}

void PoolFree(void* memory, std::size_t bytes) {
  gBytesInUse -= bytes;
  if (bytes <= kLargestPooled) {
    Pool().Free(memory, bytes);
  } else {
    ::operator delete(memory);
  }
}

#endif
