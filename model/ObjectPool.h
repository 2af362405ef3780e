// Memory for the small objects that page reading makes and drops by the thousand (phrases, list
// node blocks, the units of wide strings). Freed memory serves the next object of its size at once,
// where the general allocator would sort and merge its chunks; the pool keeps what it once held.
// The sanitizer builds allocate plainly, so that a use after free is still caught.
#pragma once

#include <cstddef>

// Throws std::bad_alloc when no memory is left, as operator new does.
void* PoolAllocate(std::size_t bytes);
// Bytes as given to PoolAllocate.
void PoolFree(void* memory, std::size_t bytes);
// The bytes handed out and not yet freed, as asked: what the model's objects hold now. The growth
// across a piece of work is what that work keeps.
std::size_t PoolBytesInUse();

// While it lives, the pool's objects may grow by at most budget bytes beyond what they held when it
// began; PoolBeyondLimit answers whether they did. Limits nest: the innermost holds.
class CPoolLimit {
 public:
  explicit CPoolLimit(std::size_t budget);
  ~CPoolLimit();
  CPoolLimit(const CPoolLimit&) = delete;
  CPoolLimit& operator=(const CPoolLimit&) = delete;

 private:
  std::size_t previous_;
};
bool PoolBeyondLimit();

// The pool as an allocator of the standard containers.
template <class T>
struct CPoolAllocator {
  using value_type = T;

  CPoolAllocator() = default;
  template <class U>
  CPoolAllocator(const CPoolAllocator<U>&) {}

  T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
  void deallocate(T* memory, std::size_t n) { PoolFree(memory, n * sizeof(T)); }

  template <class U>
  bool operator==(const CPoolAllocator<U>&) const {
    return true;
  }
};
