/*
 * Keeps a byte string and a parallel vector of lead flags of the same length. Every member appends
 * or drops bytes and flags together, so each byte index has its flag. CharLength reads the flags,
 * which lets CountChars and Contains step over trail bytes.
 */
#include "filters/MarkedText.h"

#include <algorithm>

void CMarkedText::Append(std::string_view bytes, CodePage codePage) {
  bytes_.append(bytes);
  for (size_t i = 0; i < bytes.size(); ++i) {
    bool lead = codePage != 0 && IsCodePageLeadByte(codePage, static_cast<unsigned char>(bytes[i]));
    // A lead byte that ends this piece has no trail byte in it, so it is marked as a single-byte
    // character.
    leads_.push_back(lead && i + 1 < bytes.size());
    if (leads_.back()) {
      // The trail byte gets a false flag and is skipped, so it is never tested as a lead byte
      // itself.
      leads_.push_back(false);
      ++i;
    }
  }
}

void CMarkedText::AppendPlain(char byte, int count) {
  if (count <= 0) return;
  bytes_.append(static_cast<size_t>(count), byte);
  leads_.insert(leads_.end(), static_cast<size_t>(count), false);
}

void CMarkedText::Append(const CMarkedText& other, size_t first, size_t end) {
  bytes_.append(other.bytes_, first, end - first);
  leads_.insert(leads_.end(), other.leads_.begin() + first, other.leads_.begin() + end);
}

void CMarkedText::MoveBack(size_t count) {
  size_t size = count < bytes_.size() ? bytes_.size() - count : 0;
  bytes_.resize(size);
  leads_.resize(size);
}

bool CMarkedText::HasLeadByte() const {
  return std::find(leads_.begin(), leads_.end(), true) != leads_.end();
}

int CMarkedText::CountChars(size_t first, size_t end) const {
  int count = 0;
  // Steps one character at a time. For 'A' followed by a lead and trail pair, the range of 3 bytes
  // counts 2 characters.
  for (size_t i = first; i < end; i += CharLength(i)) ++count;
  return count;
}

bool CMarkedText::Contains(char byte) const {
  for (size_t i = 0; i < bytes_.size(); i += CharLength(i)) {
    // Trail bytes are never compared, so a trail byte equal to the searched byte does not count as
    // a hit.
    if (bytes_[i] == byte) return true;
  }
  return false;
}
