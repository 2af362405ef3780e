#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "model/FontStyle.h"
#include "model/LayoutElement.h"
#include "model/ObjectPool.h"
#include "model/Phrase.h"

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

// A long document's pool grows past its first chunks into larger ones; blocks there keep their
// bytes as well.
TEST(ObjectPool, ManyMegabytesOfBlocksKeepTheirBytes) {
  std::vector<unsigned char*> live;
  constexpr std::size_t kBlock = 256;
  for (std::size_t held = 0; held < (std::size_t{12} << 20); held += kBlock) {
    live.push_back(static_cast<unsigned char*>(PoolAllocate(kBlock)));
    std::memset(live.back(), static_cast<int>(live.size() & 0xFF), kBlock);
  }
  for (std::size_t i = 0; i < live.size(); ++i) {
    ASSERT_EQ(live[i][0], (i + 1) & 0xFF) << i;
    ASSERT_EQ(live[i][kBlock - 1], (i + 1) & 0xFF) << i;
  }
  for (unsigned char* block : live) PoolFree(block, kBlock);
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

// What a page's reading keeps is counted: phrases with their texts, styles, other elements and the
// node blocks of lists; and it is all given back when they go.
TEST(ObjectPool, ModelObjectsAreCounted) {
  const std::u16string text(300, u'x');
  const struct {
    const char* name;
    std::function<std::unique_ptr<CBaseObject>()> make;
    std::size_t least;
  } cases[] = {
      {"phrase with a long text",
       [&] {
         return std::make_unique<CPhrase>(1, 0, 0, 0, text.c_str(), TYPE_TEXT, 0, nullptr, 10,
                                          CFloatRect(), 1);
       },
       sizeof(CPhrase) + text.size() * sizeof(WCHAR)},
      {"font style", [] { return std::make_unique<CFontStyle>(); }, sizeof(CFontStyle)},
      {"element with members",
       [] {
         auto element = std::make_unique<CLayoutElement>(CFloatRect(), 1);
         for (int i = 0; i < 100; ++i) element->AddRelation(kMembers, element.get());
         return element;
       },
       sizeof(CLayoutElement) + 100 * sizeof(CItemNode)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = PoolBytesInUse();
    std::unique_ptr<CBaseObject> object = c.make();
    EXPECT_GE(PoolBytesInUse(), before + c.least);
    object.reset();
    EXPECT_EQ(PoolBytesInUse(), before);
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
