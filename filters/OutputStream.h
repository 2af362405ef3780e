// The growable in-memory byte stream the writers fill, one per output format. It keeps its bytes in
// blocks of a size fixed at creation, so growing never copies what was written nor holds it twice.
// Moving the write position back makes the stream end there, so bytes written afterwards replace
// the dropped ones and nothing stale is left behind.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

class COutputStream {
 public:
  // A block size of 0 takes the default.
  explicit COutputStream(size_t blockSize = 0)
      : blockSize_(blockSize > 0 ? blockSize : kDefaultBlockSize) {}

  void Write(const void* bytes, size_t count);
  void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
  // Drops the last count bytes (all of them when the stream is shorter).
  void MoveBack(size_t count);

  // From now on, each block but the newest two leaves memory through sink once the next one starts
  // (a long text bound for a file). Moving back must then stay within the bytes still held.
  void SpillTo(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }

  size_t GetSize() const { return size_; }  // spilled bytes included
  // The bytes still held, in order, a block at a time.
  std::vector<std::string_view> GetBlocks() const;
  // The bytes in one piece (never spilled): the blocks are joined into one on first use.
  const char* GetData() const { return Joined().data(); }
  std::string_view GetBytes() const { return {Joined().data(), size_}; }

 private:
  static constexpr size_t kDefaultBlockSize = 64 * 1024;

  const std::vector<char>& Joined() const;

  mutable std::vector<std::vector<char>> blocks_;  // joining them changes no byte
  size_t size_ = 0;
  std::function<void(std::string_view)> sink_;
  size_t blockSize_;
};
