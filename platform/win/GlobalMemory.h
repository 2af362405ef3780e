// Global memory: the heap blocks that programs hand to each other through the clipboard and drag
// and drop. A handle is a number that is never reused, so a stale handle is told apart from a live
// block. Live blocks are counted so that tests can see every block was freed or handed over.
#pragma once

#include <cstddef>
#include <cstdint>

using GlobalHandle = std::uint32_t;  // 0 for none

constexpr unsigned kGlobalFixed = 0x0000;
constexpr unsigned kGlobalMoveable = 0x0002;
constexpr unsigned kGlobalZeroInit = 0x0040;
constexpr unsigned kGlobalShare = 0x2000;

// A block of size bytes; without kGlobalZeroInit its bytes are not zero. 0 when the memory limit
// would be passed.
GlobalHandle AllocateGlobalBlock(unsigned flags, std::size_t size);
// Resizes an unlocked block, keeping its bytes and handle; added bytes are zero with
// kGlobalZeroInit. 0 for no block, a locked block or when the memory limit would be passed (the
// block is kept).
GlobalHandle ReallocateGlobalBlock(GlobalHandle block, std::size_t size, unsigned flags);
// The block's bytes, which stay where they are until the block is resized or freed; null for no
// block.
void* LockGlobalBlock(GlobalHandle block);
// False when the block was not locked.
bool UnlockGlobalBlock(GlobalHandle block);
// Answers 0 when the block was freed, and the handle itself when it is no block.
GlobalHandle FreeGlobalBlock(GlobalHandle block);
bool IsGlobalBlock(GlobalHandle block);
// 0 for no block.
std::size_t GlobalBlockSize(GlobalHandle block);
std::size_t LiveGlobalBlocks();
// Allocations fail once the live blocks would hold more than this many bytes (SIZE_MAX: no limit).
void SetGlobalMemoryLimit(std::size_t bytes);
