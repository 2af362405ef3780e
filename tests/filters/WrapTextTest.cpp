/*
 * Checks `WrapTextToWidth`, which rewraps text so that no line is longer than a width in
 * characters. `Wrap` reads the text as code page 932, so a double-byte character counts once. A
 * table of cases shows where lines are broken and where line ends are added. A sweep over widths 2
 * to 40 checks every line's length, that each carriage return is paired with a line feed, and that
 * every non-blank character survives in order.
 */
#include <gtest/gtest.h>

#include <string>

#include "filters/WrapText.h"

namespace {

std::string Wrap(const std::string& text, int width) {
  CMarkedText source;
  // Code page 932 lets the last case count each two-byte pair as one character.
  source.Append(text, 932);
  CMarkedText target;
  WrapTextToWidth(source, target, width);
  return target.GetBytes();
}

}  // namespace

TEST(WrapText, BreaksAtBlanksCutsLongWordsAndKeepsLineEnds) {
  struct Case {
    const char* text;
    int width;
    const char* wrapped;
  } cases[] = {
      {"aaa bbb ccc ddd\r\n", 10, "aaa bbb\r\nccc ddd\r\n"},
      {"abcdefghi\r\n", 10, "abcdefghi\r\n"},        // one short of the width: one line
      {"abcdefghij\r\n", 10, "abcdefghij\r\n\r\n"},  // exactly the width: an empty line follows
      {"abcd fghij\r\n", 10, "abcd fghij\r\n\r\n"},  // a line that fits is not cut at its blank
      {"aaaaaaaaaabbbbbbbbbbccccc\r\n", 10, "aaaaaaaaaa\r\nbbbbbbbbbb\r\nccccc\r\n"},
      {"a bbbbbbb\r\n", 5, "a\r\nbbbbb\r\nbb\r\n"},  // characters carried over are counted
      {"aa bbbbbbbb cccccccc\r\n", 10, "aa\r\nbbbbbbbb\r\ncccccccc\r\n"},
      {"one\r\n\r\ntwo\r\n\r\n", 10, "one\r\n\r\ntwo\r\n\r\n"},
      {"aaaa    bbbb ", 5, "aaaa\r\nbbbb"},  // the last line gets no line end
      {"\x82\xa0\x82\xa2\x82\xa4 x\r\n", 2,
       "\x82\xa0\x82\xa2\r\n\x82\xa4\r\nx\r\n"},  // double-byte characters
  };
  for (const Case& c : cases)
    EXPECT_EQ(Wrap(c.text, c.width), c.wrapped) << c.text << " at " << c.width;
}

TEST(WrapText, NoLineExceedsTheWidthAndLineEndsStayPairs) {
  const std::string text =
      "The quick brown fox jumps over the lazy dog again and again.\r\n\r\n"
      "Supercalifragilisticexpialidocious words   with  odd   blanks\r\nshort\r\n";
  std::string letters;
  for (char byte : text) {
    if (byte != ' ' && byte != '\r' && byte != '\n') letters += byte;
  }
  // Width 2 is narrow enough to force cuts inside most words.
  for (int width = 2; width <= 40; ++width) {
    std::string wrapped = Wrap(text, width);
    std::string kept;
    size_t lineStart = 0;
    for (size_t i = 0; i < wrapped.size(); ++i) {
      if (wrapped[i] == '\r') {
        ASSERT_TRUE(i + 1 < wrapped.size() && wrapped[i + 1] == '\n') << "width " << width;
        // The line length is counted in bytes, which equals characters here because the text is
        // all single-byte.
        EXPECT_LE(i - lineStart, static_cast<size_t>(width)) << "width " << width;
        lineStart = i + 2;
      } else if (wrapped[i] == '\n') {
        ASSERT_TRUE(i > 0 && wrapped[i - 1] == '\r') << "width " << width;
      } else if (wrapped[i] != ' ') {
        kept += wrapped[i];
      }
    }
    // Only blanks and line ends may change: the other characters must all stay, in order.
    EXPECT_EQ(kept, letters) << "width " << width;
  }
}
