#include "filters/WrapText.h"

namespace {

class LineWrapper {
 public:
  LineWrapper(const CMarkedText& source, CMarkedText& target) : source_(source), target_(target) {}

  // Writes [lineStart_, end) without trailing blanks, and a line end when anything was written or
  // the break is a hard one.
  void WriteLine(size_t end, bool hard) {
    while (end > lineStart_ && source_[end - 1] == ' ') --end;
    if (end > lineStart_) target_.Append(source_, lineStart_, end);
    if (end > lineStart_ || hard) target_.AppendPlain("\r\n");
  }

  // A full line before the character at index: cut after the last blank, or before the character.
  // Answers where scanning goes on.
  size_t BreakBefore(size_t index) {
    size_t end = lastBlank_ != kNone ? lastBlank_ + 1 : index;
    WriteLine(end, false);
    while (end < source_.GetSize() && source_[end] == ' ') ++end;
    lineStart_ = end;
    lastBlank_ = kNone;
    column_ = end < index ? source_.CountChars(end, index) : 0;
    return end > index ? end : index;
  }

  void Run(int width) {
    const size_t size = source_.GetSize();
    size_t i = 0;
    while (i < size) {
      if (source_[i] == '\r' && i + 1 < size && source_[i + 1] == '\n') {
        if (column_ == width) {
          lastBlank_ = kNone;  // the whole line fits
          BreakBefore(i);
        }
        WriteLine(i, true);
        i += 2;
        lineStart_ = i;
        lastBlank_ = kNone;
        column_ = 0;
        continue;
      }
      if (column_ == width) {
        if (source_[i] == ' ') lastBlank_ = i;
        size_t next = BreakBefore(i);
        if (next != i) {
          i = next;
          continue;
        }
      }
      if (source_[i] == ' ') lastBlank_ = i;
      ++column_;
      i += source_.CharLength(i);
    }
    size_t end = size;
    while (end > lineStart_ && source_[end - 1] == ' ') --end;
    if (end > lineStart_) target_.Append(source_, lineStart_, end);
  }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  const CMarkedText& source_;
  CMarkedText& target_;
  size_t lineStart_ = 0;
  size_t lastBlank_ = kNone;
  int column_ = 0;
};

}  // namespace

void WrapTextToWidth(const CMarkedText& source, CMarkedText& target, int width) {
  LineWrapper(source, target).Run(width);
}
