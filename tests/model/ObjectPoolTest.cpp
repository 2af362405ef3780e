#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "model/ObjectPool.h"

namespace {

struct Block {
  unsigned char* bytes;
  std::size_t size;
};

Block Filled(std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(PoolAllocate(size));
  std::memset(bytes, static_cast<int>(size & 0xFF), size);
  return {bytes, size};
}

// Every live block has room of its own for the bytes asked, at any size (pooled or not), also when
// blocks freed in between are handed out again; and it is aligned as operator new's memory is.
TEST(ObjectPool, LiveBlocksKeepTheirBytes) {
  std::vector<Block> live;
  for (int round = 0; round < 3; ++round) {
    for (std::size_t size = 1; size <= 300; ++size) live.push_back(Filled(size));
    std::vector<Block> kept;
    for (std::size_t i = 0; i < live.size(); ++i) {
      if (i % 2 == 0) {
        PoolFree(live[i].bytes, live[i].size);
      } else {
        kept.push_back(live[i]);
      }
    }
    live = std::move(kept);
  }
  for (std::size_t size = 1; size <= 300; ++size) live.push_back(Filled(size));
  for (const Block& block : live) {
    SCOPED_TRACE(block.size);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.bytes) % alignof(std::max_align_t), 0u);
    for (std::size_t i = 0; i < block.size; ++i) ASSERT_EQ(block.bytes[i], block.size & 0xFF);
  }
  for (const Block& block : live) PoolFree(block.bytes, block.size);
}

// The count follows every block as asked, pooled or not, up and down again.
TEST(ObjectPool, BytesInUseFollowTheLiveBlocks) {
  const std::size_t before = PoolBytesInUse();
  std::vector<Block> live;
  std::size_t held = 0;
  for (std::size_t size : {1, 15, 16, 17, 256, 257, 100000}) {
    live.push_back(Filled(size));
    held += size;
    EXPECT_EQ(PoolBytesInUse(), before + held) << size;
  }
  for (const Block& block : live) {
    PoolFree(block.bytes, block.size);
    held -= block.size;
    EXPECT_EQ(PoolBytesInUse(), before + held) << block.size;
  }
}

// A limit answers whether the pool grew beyond its budget since it began; an inner limit holds
// while it lives, the outer one again after it.
TEST(ObjectPool, LimitsAnswerGrowthBeyondTheirBudget) {
  EXPECT_FALSE(PoolBeyondLimit());
  const CPoolLimit outer(1000);
  const Block within = Filled(1000);
  EXPECT_FALSE(PoolBeyondLimit());
  {
    const CPoolLimit inner(10);
    EXPECT_FALSE(PoolBeyondLimit());
    const Block beyond = Filled(11);
    EXPECT_TRUE(PoolBeyondLimit());
    PoolFree(beyond.bytes, beyond.size);
    EXPECT_FALSE(PoolBeyondLimit());
  }
  const Block past = Filled(1);
  EXPECT_TRUE(PoolBeyondLimit());
  PoolFree(past.bytes, past.size);
  PoolFree(within.bytes, within.size);
  EXPECT_FALSE(PoolBeyondLimit());
}

}  // namespace
