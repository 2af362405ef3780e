// Memory for the small objects that page reading makes and drops by the thousand (phrases, list node
// blocks). Freed memory serves the next object of its size at once, where the general allocator would
// sort and merge its chunks; the pool keeps what it once held. The sanitizer builds allocate plainly,
// so that a use after free is still caught.
#pragma once

#include <cstddef>

// Throws std::bad_alloc when no memory is left, as operator new does.
void* PoolAllocate(std::size_t bytes);
// Bytes as given to PoolAllocate.
void PoolFree(void* memory, std::size_t bytes);
