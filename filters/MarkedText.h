// Code-page text that knows which of its bytes lead a double-byte character. Runs of one paragraph
// may be converted with different code pages (1252 for styles without their script's code page), so
// the lead bytes are marked by the code page each piece was converted with, not guessed afterwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/CodePage.h"

class CMarkedText {
 public:
  // Appends bytes of the code page; code page 0 marks no lead bytes (single-byte codes).
  void Append(std::string_view bytes, CodePage codePage);
  // Appends single-byte text: blanks, leaders, delimiters, line ends.
  void AppendPlain(std::string_view bytes) { Append(bytes, 0); }
  void AppendPlain(char byte, int count);
  void Append(const CMarkedText& other) { Append(other, 0, other.GetSize()); }
  void Append(const CMarkedText& other, size_t first, size_t end);
  // Drops the last count bytes (all of them when the text is shorter).
  void MoveBack(size_t count);

  size_t GetSize() const { return bytes_.size(); }
  bool IsEmpty() const { return bytes_.empty(); }
  const std::string& GetBytes() const { return bytes_; }
  char operator[](size_t index) const { return bytes_[index]; }
  // The bytes of the character starting at index: 2 for a lead byte followed by its trail byte.
  size_t CharLength(size_t index) const {
    return leads_[index] && index + 1 < bytes_.size() ? 2 : 1;
  }
  bool HasLeadByte() const;
  int CountChars(size_t first, size_t end) const;
  bool EndsWithBlank() const { return !bytes_.empty() && bytes_.back() == ' '; }
  // A byte search that skips trail bytes.
  bool Contains(char byte) const;

 private:
  std::string bytes_;
  std::vector<bool> leads_;
};
