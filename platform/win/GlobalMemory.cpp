/*
 * Keeps global blocks in a map from handle to bytes and lock count, with handles taken from a
 * counter. gLiveBytes is the sum of all block sizes, checked against gLimit before any growth, and
 * is lowered again when a block is freed or shrunk. Locking hands out the vector's data; resizing
 * is refused while locks are held, so a locked pointer does not move.
 */
#include "platform/win/GlobalMemory.h"

#include <cstdint>
#include <map>
#include <vector>

namespace {

struct GlobalBlock {
  std::vector<unsigned char> bytes;
  int locks = 0;
};

// Bytes of a block allocated without zeroing, so that nothing comes to rely on zeros it was not
// given.
constexpr unsigned char kUninitialisedByte = 0xCD;

std::map<GlobalHandle, GlobalBlock> gBlocks;
GlobalHandle gLastHandle = 0;
std::size_t gLiveBytes = 0;
std::size_t gLimit = SIZE_MAX;

GlobalBlock* Find(GlobalHandle block) {
  const auto found = gBlocks.find(block);
  return found == gBlocks.end() ? nullptr : &found->second;
}

}  // namespace

GlobalHandle AllocateGlobalBlock(unsigned flags, std::size_t size) {
  // Compared as the room left, so size plus live bytes is never computed.
  if (size > gLimit - gLiveBytes) return 0;
  const unsigned char fill = (flags & kGlobalZeroInit) != 0 ? 0 : kUninitialisedByte;
  // Handles start at 1, so 0 keeps meaning none.
  const GlobalHandle handle = ++gLastHandle;
  std::vector<unsigned char>& bytes = gBlocks[handle].bytes;
  bytes.reserve(size == 0 ? 1 : size);  // an empty block still has an address
  bytes.assign(size, fill);
  gLiveBytes += size;
  return handle;
}

GlobalHandle ReallocateGlobalBlock(GlobalHandle block, std::size_t size, unsigned flags) {
  GlobalBlock* found = Find(block);
  if (found == nullptr || found->locks != 0) return 0;
  const std::size_t old = found->bytes.size();
  // Only growth is checked; shrinking always succeeds.
  if (size > old && size - old > gLimit - gLiveBytes) return 0;
  found->bytes.resize(size, (flags & kGlobalZeroInit) != 0 ? 0 : kUninitialisedByte);
  // Subtracting first keeps the sum from overflowing.
  gLiveBytes = gLiveBytes - old + size;
  return block;
}

void* LockGlobalBlock(GlobalHandle block) {
  GlobalBlock* found = Find(block);
  if (found == nullptr) return nullptr;
  ++found->locks;
  return found->bytes.data();
}

bool UnlockGlobalBlock(GlobalHandle block) {
  GlobalBlock* found = Find(block);
  if (found == nullptr || found->locks == 0) return false;
  --found->locks;
  return true;
}

GlobalHandle FreeGlobalBlock(GlobalHandle block) {
  const auto found = gBlocks.find(block);
  // Locks are not consulted: a locked block is freed too.
  if (found == gBlocks.end()) return block;
  gLiveBytes -= found->second.bytes.size();
  gBlocks.erase(found);
  return 0;
}

bool IsGlobalBlock(GlobalHandle block) { return Find(block) != nullptr; }

std::size_t GlobalBlockSize(GlobalHandle block) {
  const GlobalBlock* found = Find(block);
  return found == nullptr ? 0 : found->bytes.size();
}

// Counts blocks, not bytes.
std::size_t LiveGlobalBlocks() { return gBlocks.size(); }

void SetGlobalMemoryLimit(std::size_t bytes) { gLimit = bytes; }
