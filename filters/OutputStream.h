// The growable in-memory byte stream the writers fill, one per output format. It keeps its bytes in
// blocks of a size fixed at creation, so growing never copies what was written nor holds it twice.
// Moving the write position back makes the stream end there, so bytes written afterwards replace the
// dropped ones and nothing stale is left behind.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

class COutputStream {
 public:
  // A block size of 0 takes the default.
  explicit COutputStream(size_t blockSize = 0) : blockSize_(blockSize > 0 ? blockSize : kDefaultBlockSize) {}

  void Write(const void* bytes, size_t count);
  void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
  // Drops the last count bytes (all of them when the stream is shorter).
  void MoveBack(size_t count);

  size_t GetSize() const { return size_; }
  // The bytes in order, a block at a time.
  std::vector<std::string_view> GetBlocks() const;
  // The bytes in one piece: the blocks are joined into one on first use.
  const char* GetData() const { return Joined().data(); }
  std::string_view GetBytes() const { return {Joined().data(), size_}; }

 private:
  static constexpr size_t kDefaultBlockSize = 64 * 1024;

  const std::vector<char>& Joined() const;

  mutable std::vector<std::vector<char>> blocks_;  // joining them changes no byte
  size_t size_ = 0;
  size_t blockSize_;
};
