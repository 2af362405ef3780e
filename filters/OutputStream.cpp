/*
 * Stores written bytes in fixed-capacity blocks. Write fills the newest block and starts another
 * when it is full; with a sink set, it first hands out the oldest block once two are held.
 * MoveBack trims from the newest block backwards. Joined merges all held blocks into one for the
 * contiguous views.
 */
#include "filters/OutputStream.h"

#include <algorithm>
#include <utility>

void COutputStream::Write(const void* bytes, size_t count) {
  const char* next = static_cast<const char*>(bytes);
  while (count > 0) {
    // Each block reserves blockSize_, and the insert below never goes past capacity, so a block
    // never reallocates or moves its bytes.
    if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) {
      // The two newest blocks stay in memory, so MoveBack can still reach back across a block
      // boundary.
      if (sink_ && blocks_.size() >= 2) {
        sink_({blocks_.front().data(), blocks_.front().size()});
        blocks_.erase(blocks_.begin());
      }
      blocks_.emplace_back().reserve(blockSize_);
    }
    std::vector<char>& block = blocks_.back();
    // With 10 bytes free and 100 to write, 10 go here and the remaining 90 start a new block.
    const size_t n = std::min(count, block.capacity() - block.size());
    block.insert(block.end(), next, next + n);
    next += n;
    count -= n;
    size_ += n;
  }
}

void COutputStream::MoveBack(size_t count) {
  count = std::min(count, size_);
  size_ -= count;
  while (count > 0) {
    std::vector<char>& last = blocks_.back();
    const size_t n = std::min(count, last.size());
    last.resize(last.size() - n);
    count -= n;
    // Removing an emptied block makes the next pass trim the block before it.
    if (last.empty()) blocks_.pop_back();
  }
}

std::vector<std::string_view> COutputStream::GetBlocks() const {
  std::vector<std::string_view> views;
  for (const std::vector<char>& block : blocks_) views.emplace_back(block.data(), block.size());
  return views;
}

const std::vector<char>& COutputStream::Joined() const {
  // A single block is already contiguous and is returned without copying.
  if (blocks_.size() != 1) {
    std::vector<char> all;
    all.reserve(size_);
    for (const std::vector<char>& block : blocks_)
      all.insert(all.end(), block.begin(), block.end());
    blocks_.clear();
    blocks_.push_back(std::move(all));
  }
  // An empty stream ends up with one empty block, so front() always exists.
  return blocks_.front();
}
