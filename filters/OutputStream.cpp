#include "filters/OutputStream.h"

void COutputStream::Write(const void* bytes, size_t count) {
  if (count == 0) return;
  size_t needed = bytes_.size() + count;
  if (needed > bytes_.capacity() && growStep_ > 0) {
    bytes_.reserve((needed + growStep_ - 1) / growStep_ * growStep_);
  }
  const char* first = static_cast<const char*>(bytes);
  bytes_.insert(bytes_.end(), first, first + count);
}

void COutputStream::MoveBack(size_t count) {
  bytes_.resize(count < bytes_.size() ? bytes_.size() - count : 0);
}
