/*
 * Splits an area into 5-pixel blocks and shuffles them with a seeded generator. The blocks are
 * then copied one by one over about half a second, so the image appears as a dissolve.
 */
#include "ui/SplashDissolve.h"

#include <random>
#include <utility>

#include "platform/win/Clock.h"

namespace {

constexpr int kBlock = 5;
constexpr int kSwaps = 10000;
constexpr float kDissolveMilliseconds = 500.0f;

}  // namespace

std::vector<DissolveBlock> DissolveBlocks(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // Ceiling division: a width of 12 gives 3 columns, the last of them 2 pixels wide.
  const int columns = (width + kBlock - 1) / kBlock;
  const int rows = (height + kBlock - 1) / kBlock;
  std::vector<DissolveBlock> blocks;
  blocks.reserve(static_cast<std::size_t>(columns) * rows);
  // Blocks are listed column by column, each column from top to bottom.
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const int w = column == columns - 1 ? width - kBlock * (columns - 1) : kBlock;
      const int h = row == rows - 1 ? height - kBlock * (rows - 1) : kBlock;
      blocks.push_back({kBlock * column, kBlock * row, w, h});
    }
  }
  return blocks;
}

void ShuffleBlocks(std::vector<DissolveBlock>& blocks, unsigned seed) {
  if (blocks.empty()) return;
  // The same seed always gives the same order.
  std::minstd_rand random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, blocks.size() - 1);
  // Makes 10000 random pair swaps, where a pair may be a block with itself.
  for (int i = 0; i < kSwaps; ++i) {
    const std::size_t a = pick(random);
    std::swap(blocks[a], blocks[pick(random)]);
  }
}

// Paced by wall-clock time: the processor clock would barely move while sleeping.
void RunDissolve(const std::vector<DissolveBlock>& blocks,
                 const std::function<void(const DissolveBlock&)>& copy) {
  if (blocks.empty()) return;
  // Each block's share of the 500 ms; for example, 100 blocks get 5 ms each.
  const float step = kDissolveMilliseconds / static_cast<float>(blocks.size());
  const std::uint64_t start = WallMilliseconds();
  std::uint64_t previous = 0;
  for (std::size_t k = 1; k <= blocks.size(); ++k) {
    copy(blocks[k - 1]);
    const auto target = static_cast<std::uint64_t>(static_cast<float>(k) * step);
    // With 1000 blocks the step is 0.5 ms, so each whole-millisecond target is checked once, by
    // the first block that reaches it, and the others skip the wait.
    if (target == previous) continue;
    previous = target;
    const std::uint64_t elapsed = WallMilliseconds() - start;
    // Sleeps only when ahead of schedule; a slow copy is not made up later.
    if (target > elapsed) SleepMilliseconds(static_cast<std::uint32_t>(target - elapsed));
  }
}
