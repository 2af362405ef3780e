// The growable in-memory byte stream the writers fill, one per output format. Its buffer grows by a
// step fixed at creation. Moving the write position back makes the stream end there, so bytes written
// afterwards replace the dropped ones and nothing stale is left behind.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

class COutputStream {
 public:
  // A step of 0 lets the buffer double as it grows.
  explicit COutputStream(size_t growStep = 0) : growStep_(growStep) {}

  void Write(const void* bytes, size_t count);
  void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
  // Drops the last count bytes (all of them when the stream is shorter).
  void MoveBack(size_t count);

  size_t GetSize() const { return bytes_.size(); }
  const char* GetData() const { return bytes_.data(); }
  std::string_view GetBytes() const { return {bytes_.data(), bytes_.size()}; }

 private:
  std::vector<char> bytes_;
  size_t growStep_;
};
