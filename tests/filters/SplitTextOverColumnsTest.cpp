#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filters/SplitTextOverColumns.h"

namespace {

std::vector<std::string> Split(const std::string& text, const std::vector<int>& widths,
                               CodePage codePage = 1252) {
  CMarkedText marked;
  marked.Append(text, codePage);
  std::vector<std::string> parts;
  for (const CMarkedText& part : SplitTextOverColumns(marked, widths))
    parts.push_back(part.GetBytes());
  return parts;
}

using Parts = std::vector<std::string>;

}  // namespace

TEST(SplitTextOverColumns, FitsWordsToTheColumnWidths) {
  struct Case {
    const char* text;
    std::vector<int> widths;
    Parts parts;
  } cases[] = {
      {"Total123", {5, 3}, {"Total", "123"}},
      {"word", {4, 4, 4}, {"", "word", ""}},
      {"two words", {4, 4, 4}, {"two", "words", ""}},
      {"aa bb cc dd", {5, 3}, {"aa bb", "cc dd"}},  // mean squared deviation 2, against 17 and 5
      {"aa bb cc dd", {2, 8}, {"aa", "bb cc dd"}},
      {"", {3, 3}, {"", ""}},
      {"   ", {3}, {""}},
      {"one two three", {1}, {"one two three"}},
      // Blanks put in at the joins are taken out again: the parts are the text cut at a join.
      {"ab12Cd34", {4, 4}, {"ab", "12Cd34"}},
      {"ab12Cd34", {6, 2}, {"ab12Cd", "34"}},
      {"50%off", {3, 3}, {"50%", "off"}},
      {"7$", {1, 1}, {"7", "$"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.text, c.widths), c.parts) << c.text;
  EXPECT_TRUE(Split("a b", {}).empty());
}

TEST(SplitTextOverColumns, TooManyAssignmentsSplitEvenly) {
  std::string text;
  for (int i = 0; i < 30; ++i)
    text += std::string(i > 0 ? " " : "") + static_cast<char>('a' + i % 26);
  // C(29, 8) assignments: three words per column, the rest in the last.
  Parts parts = Split(text, std::vector<int>(9, 5));
  ASSERT_EQ(parts.size(), 9u);
  EXPECT_EQ(parts[0], "a b c");
  EXPECT_EQ(parts[7], "v w x");
  EXPECT_EQ(parts[8], "y z a b c d");

  // The binomial overflows 32 bits: also the even split.
  std::string many;
  for (int i = 0; i < 100; ++i) many += "w ";
  parts = Split(many, std::vector<int>(50, 1));
  ASSERT_EQ(parts.size(), 50u);
  EXPECT_EQ(parts[0], "w w");
  EXPECT_EQ(parts[49], "w w");
}

TEST(SplitTextOverColumns, DoubleByteTextIsCutAtTheWidthsInCharacters) {
  // Four Japanese characters and a blank: widths count characters, never halves of one.
  const std::string text = "\x82\xa0\x82\xa2 \x82\xa4\x82\xa6";
  EXPECT_EQ(Split(text, {1, 3, 9}, 932), (Parts{"\x82\xa0", "\x82\xa2 \x82\xa4", "\x82\xa6"}));
  EXPECT_EQ(Split(text, {0, 9}, 932), (Parts{"", text}));
}
