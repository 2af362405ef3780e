// The splash picture's dissolve: the picture is cut into 5 x 5 pixel blocks (narrower in the last
// column, lower in the last row), shuffled, and copied one block at a time so that the whole takes
// about 500 ms of wall-clock time.
#pragma once

#include <functional>
#include <vector>

struct DissolveBlock {
  int x, y, width, height;  // pixels
};

// The blocks of a picture, column by column and rows ascending inside a column; none for a picture
// without area.
std::vector<DissolveBlock> DissolveBlocks(int width, int height);
// Shuffles the blocks as the dissolve shows them: 10000 swaps of two blocks picked at random.
void ShuffleBlocks(std::vector<DissolveBlock>& blocks, unsigned seed);
// Copies the blocks in their order; after the k-th block, sleeps until k x 500 / n ms have passed
// since the start (on the injectable clock).
void RunDissolve(const std::vector<DissolveBlock>& blocks,
                 const std::function<void(const DissolveBlock&)>& copy);
