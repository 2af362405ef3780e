/*
 * Checks the four character-class predicates on UTF-16 code units, plus IsBlankText, which judges
 * a whole string. Each answers 1 or 0 as an int, so the expected values are written as ints.
 */
#include <gtest/gtest.h>

#include "layout/CharClasses.h"

namespace {

// Each row gives a unit and its four expected answers. The units sit on or just beside class
// edges, so a range off by one fails a row. For example, 0x2001 is not blank, 0x2002 through
// 0x200A are, and 0x200B is not.
TEST(CharClassesTest, ClassesAtTheirBoundaries) {
  const struct {
    WCHAR unit;
    int blank, dash, sentenceEnd, notLowerStart;
  } cases[] = {
      {0x0000, 0, 0, 0, 0}, {0x001F, 0, 0, 0, 1}, {0x0020, 1, 0, 0, 1}, {0x0021, 0, 0, 1, 1},
      {0x0024, 0, 0, 0, 0}, {0x0028, 0, 0, 0, 1}, {0x002C, 0, 0, 0, 1}, {0x002D, 0, 1, 0, 1},
      {0x002E, 0, 0, 1, 1}, {0x0031, 0, 0, 0, 1}, {0x003A, 0, 0, 0, 1}, {0x003B, 0, 0, 0, 1},
      {0x003F, 0, 0, 1, 1}, {0x0040, 0, 0, 0, 1}, {0x0041, 0, 0, 1, 1}, {0x0051, 0, 0, 1, 1},
      {0x005A, 0, 0, 1, 1}, {0x005B, 0, 0, 0, 1}, {0x0060, 0, 0, 0, 1}, {0x0061, 0, 0, 0, 0},
      {0x007A, 0, 0, 0, 0}, {0x007B, 0, 0, 0, 1}, {0x00A0, 1, 0, 0, 1}, {0x00AD, 0, 1, 0, 1},
      {0x00E9, 0, 0, 0, 1}, {0x037E, 0, 0, 1, 1}, {0x2001, 0, 0, 0, 1}, {0x2002, 1, 0, 0, 1},
      {0x200A, 1, 0, 0, 1}, {0x200B, 0, 0, 0, 1}, {0x200F, 0, 0, 0, 1}, {0x2010, 0, 1, 0, 1},
      {0x2014, 0, 1, 0, 1}, {0x2015, 0, 0, 0, 1}, {0x2212, 0, 1, 0, 1}, {0x3000, 1, 0, 0, 1},
      {0x3002, 0, 0, 1, 1}, {0xFE58, 0, 1, 0, 1}, {0xFE63, 0, 1, 0, 1}, {0xFE69, 0, 0, 0, 0},
      {0xFF04, 0, 0, 0, 0}, {0xFF0D, 0, 1, 0, 1}, {0xFF0E, 0, 0, 1, 1}, {0xFF20, 0, 0, 0, 1},
      {0xFF21, 0, 0, 1, 1}, {0xFF3A, 0, 0, 1, 1}, {0xFF3B, 0, 0, 0, 1}, {0xFF41, 0, 0, 0, 0},
      {0xFF5A, 0, 0, 0, 0}, {0xFF5B, 0, 0, 0, 1}, {0xFF61, 0, 0, 1, 1}, {0xFFFF, 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    // The hex unit in the message names the failing row.
    EXPECT_EQ(IsBlankChar(c.unit), c.blank) << std::hex << static_cast<int>(c.unit);
    EXPECT_EQ(IsDashChar(c.unit), c.dash) << std::hex << static_cast<int>(c.unit);
    EXPECT_EQ(IsSentenceEnd(c.unit), c.sentenceEnd) << std::hex << static_cast<int>(c.unit);
    EXPECT_EQ(IsNotLowerStart(c.unit), c.notLowerStart) << std::hex << static_cast<int>(c.unit);
  }
}

// Empty text counts as blank. A tab is not a blank char, so " \t " is not blank text, and neither
// is text that holds a letter.
TEST(CharClassesTest, BlankTextIsEmptyOrBlanksOnly) {
  EXPECT_EQ(IsBlankText(CWideString()), 1);
  EXPECT_EQ(IsBlankText(CWideString(u" \u00A0\u2003\u3000")), 1);
  EXPECT_EQ(IsBlankText(CWideString(u" \t ")), 0);
  EXPECT_EQ(IsBlankText(CWideString(u"  x")), 0);
}

}  // namespace
