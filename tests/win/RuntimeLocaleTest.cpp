/*
 * Checks the byte classes and lower-casing a runtime locale gives single bytes, its lead-byte
 * test, and the code page it reports, against tables of expected results for a Western, a Japanese
 * and the C locale. ExpectClasses sets the locale, checks every listed byte, then sets "C" again.
 */
#include <gtest/gtest.h>

#include "platform/win/RuntimeLocale.h"
#include "tests/win/AnsiSetting.h"

namespace {

// Classes as a string: a(lpha) u(pper) l(ower) d(igit) p(unct), then the lower-case byte.
struct ByteCase {
  unsigned char byte;
  const char* classes;
  unsigned char lower;
};

void ExpectClasses(const char* locale, std::initializer_list<ByteCase> cases) {
  ASSERT_TRUE(SetRuntimeLocale(locale));
  for (const ByteCase& c : cases) {
    std::string classes;
    // Letters are appended in the fixed order a, u, l, d, p, so a table entry must list them in
    // that order: "au", never "ua".
    if (LocaleIsAlpha(c.byte)) classes += 'a';
    if (LocaleIsUpper(c.byte)) classes += 'u';
    if (LocaleIsLower(c.byte)) classes += 'l';
    if (LocaleIsDigit(c.byte)) classes += 'd';
    if (LocaleIsPunct(c.byte)) classes += 'p';
    EXPECT_EQ(classes, c.classes) << locale << " byte " << std::hex << int(c.byte);
    EXPECT_EQ(LocaleToLower(c.byte), c.lower) << locale << " byte " << std::hex << int(c.byte);
  }
  SetRuntimeLocale("C");
}

TEST(RuntimeLocale, WesternClassesAndLowerCase) {
  // Some high bytes are upper case with a lower-case byte not 0x20 above, as 0x9F to 0xFF, some
  // are letters with no case, as 0xAA, and 0xA0 and 0x81 fall in no class at all.
  ExpectClasses("English_United States.1252",
                {
                    {'A', "au", 'a'},   {'z', "al", 'z'},   {'5', "d", '5'},    {'!', "p", '!'},
                    {' ', "", ' '},     {'\t', "", '\t'},   {0xC0, "au", 0xE0}, {0xDE, "au", 0xFE},
                    {0xD7, "p", 0xD7},  {0xDF, "al", 0xDF}, {0xE0, "al", 0xE0}, {0xF7, "p", 0xF7},
                    {0xFF, "al", 0xFF}, {0x8A, "au", 0x9A}, {0x8C, "au", 0x9C}, {0x8E, "au", 0x9E},
                    {0x9F, "au", 0xFF}, {0x83, "al", 0x83}, {0xB5, "al", 0xB5}, {0xAA, "a", 0xAA},
                    {0xB2, "p", 0xB2},  {0x95, "p", 0x95},  {0x96, "p", 0x96},  {0xAD, "p", 0xAD},
                    {0xA0, "", 0xA0},   {0x81, "", 0x81},
                });
}

TEST(RuntimeLocale, JapaneseClassesAndLowerCase) {
  // Bytes such as 0xB1 and 0xDF count as letters yet neither upper nor lower, while 0x82 and 0xE0
  // have no class; below, 0x82 is a lead byte and 0xB1 is not.
  ExpectClasses("Japanese_Japan.932", {
                                          {'A', "au", 'a'},
                                          {'z', "al", 'z'},
                                          {'7', "d", '7'},
                                          {'-', "p", '-'},
                                          {0xA1, "p", 0xA1},
                                          {0xB1, "a", 0xB1},
                                          {0xDF, "a", 0xDF},
                                          {0x82, "", 0x82},
                                          {0xC0, "a", 0xC0},
                                          {0xE0, "", 0xE0},
                                      });
  ASSERT_TRUE(SetRuntimeLocale("Japanese_Japan.932"));
  EXPECT_TRUE(LocaleIsLeadByte(0x82));
  EXPECT_FALSE(LocaleIsLeadByte(0xB1));
  SetRuntimeLocale("C");
}

TEST(RuntimeLocale, StartsAsCWithAsciiClassesOnly) {
  ExpectClasses("C", {{'Q', "au", 'q'}, {0xC0, "", 0xC0}, {0x8A, "", 0x8A}});
  EXPECT_FALSE(LocaleIsLeadByte(0x82));
}

TEST(RuntimeLocale, DefaultNameFollowsTheAnsiCodePage) {
  AnsiSetting setting("932");
  // An empty name takes the locale from the ANSI code page, here 932; the refused French name
  // leaves it in place, and "C" reports code page 0.
  ASSERT_TRUE(SetRuntimeLocale(""));
  EXPECT_EQ(RuntimeLocaleCodePage(), 932u);
  EXPECT_FALSE(SetRuntimeLocale("French_France.1252"));
  EXPECT_EQ(RuntimeLocaleCodePage(), 932u);
  SetRuntimeLocale("C");
  EXPECT_EQ(RuntimeLocaleCodePage(), 0u);
}

}  // namespace
