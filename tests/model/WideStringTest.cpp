/*
 * Tests CWideString, a string of 16-bit units. Table-driven cases cover cutting, trimming, words,
 * appending and setting units, and further tests cover construction and searching. Other checks
 * confirm that the cached narrow and escaped forms are rebuilt after every change, that
 * self-assignment and self-appending work, and that MakeLower follows the runtime locale. ToBytes
 * is checked for code pages, substitution tables and special modes, and the C-style WStr helpers
 * are checked at the end. Bytes given to the string become units of the same value, so byte 0xE9
 * becomes U+00E9.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/WStr.h"
#include "model/WideString.h"
#include "platform/win/RuntimeLocale.h"

namespace {

std::u16string Text(const CWideString& s) { return s.GetString(); }

// The operation gets the string built from input and returns the string to compare with expected.
struct TextCase {
  std::string name;
  const char16_t* input;
  std::function<CWideString(CWideString&)> operation;
  const char16_t* expected;
};

TEST(WideString, TextOperations) {
  auto self = [](CWideString& s) { return s; };
  const std::vector<TextCase> cases = {
      {"mid before the start", u"abcd", [](CWideString& s) { return s.Mid(-5, 3); }, u"abc"},
      {"mid past the end", u"abcd", [](CWideString& s) { return s.Mid(2, 100); }, u"cd"},
      {"mid from", u"abcd", [](CWideString& s) { return s.Mid(3); }, u"d"},
      {"mid from past the end", u"abcd", [](CWideString& s) { return s.Mid(9); }, u""},
      {"left", u"abcd", [](CWideString& s) { return s.Left(2); }, u"ab"},
      {"left negative", u"abcd", [](CWideString& s) { return s.Left(-1); }, u""},
      {"right too long", u"abc", [](CWideString& s) { return s.Right(10); }, u"abc"},
      {"right", u"abc", [](CWideString& s) { return s.Right(1); }, u"c"},
      {"shorten", u"abc",
       [&](CWideString& s) {
         // Shorten(n) drops n units from the end; dropping more than the length leaves an empty
         // string.
         s.Shorten(1);
         return s;
       },
       u"ab"},
      {"shorten too much", u"abc",
       [&](CWideString& s) {
         s.Shorten(10);
         return s;
       },
       u""},
      {"trims keep tabs and no-break spaces", u"  \t a\u00A0  ",
       [&](CWideString& s) {
         // The trims remove only plain spaces; the tab and U+00A0 stay.
         s.TrimLeft();
         s.TrimRight();
         return s;
       },
       u"\t a\u00A0"},
      {"trim all blanks", u"   ",
       [&](CWideString& s) {
         s.TrimLeft();
         return s;
       },
       u""},
      {"first word", u"  alpha beta", [](CWideString& s) { return s.FirstWord(); }, u"alpha"},
      {"last word", u"alpha beta  ", [](CWideString& s) { return s.LastWord(); }, u"beta"},
      {"first word without blanks", u"  alpha", [](CWideString& s) { return s.FirstWord(); },
       u"alpha"},
      {"last word without blanks", u"alpha  ", [](CWideString& s) { return s.LastWord(); },
       u"alpha"},
      {"append a 0 byte", u"ab",
       [&](CWideString& s) {
         // Appending a zero byte or unit leaves the text and its length unchanged.
         s += '\0';
         return s;
       },
       u"ab"},
      {"append a 0 unit", u"ab",
       [&](CWideString& s) {
         s += u'\0';
         return s;
       },
       u"ab"},
      {"append a byte above 0x7f", u"ab",
       [&](CWideString& s) {
         s += '\xE9';
         return s;
       },
       u"ab\u00E9"},
      {"append bytes", u"ab",
       [&](CWideString& s) {
         s += "c\xFF";
         return s;
       },
       u"abc\u00FF"},
      {"plus", u"ab", [](CWideString& s) { return s + CWideString(u"\u4E00") + "z"; },
       u"ab\u4E00z"},
      {"set a unit", u"abcdef",
       [&](CWideString& s) {
         s.SetAt(1, u'X');
         return s;
       },
       u"aXcdef"},
      {"set a 0 unit cuts", u"abcdef",
       [&](CWideString& s) {
         // Setting a unit to 0 cuts the string there, giving "ab" with length 2.
         s.SetAt(2, 0);
         return s;
       },
       u"ab"},
      {"set at the length is ignored", u"abc",
       [&](CWideString& s) {
         // Index 3 is the length of "abc", so the call changes nothing.
         s.SetAt(3, u'd');
         return s;
       },
       u"abc"},
      {"set a 0 at the length is ignored", u"abc",
       [&](CWideString& s) {
         s.SetAt(3, 0);
         return s;
       },
       u"abc"},
      {"set beyond or before is ignored", u"abc",
       [&](CWideString& s) {
         s.SetAt(100, u'x');
         s.SetAt(-1, u'x');
         return s;
       },
       u"abc"},
      {"empty", u"abc",
       [&](CWideString& s) {
         s.Empty();
         return s;
       },
       u""},
      {"copy", u"abc", self, u"abc"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    CWideString s(c.input);
    CWideString result = c.operation(s);
    EXPECT_EQ(Text(result), c.expected);
    // The length is checked too, so a cut must not leave hidden units behind the terminator.
    EXPECT_EQ(result.GetLength(), static_cast<int>(std::u16string(c.expected).size()));
  }
}

TEST(WideString, ConstructionAndAccess) {
  EXPECT_EQ(Text(CWideString('x', 3)), u"xxx");
  // A repeated zero byte gives an empty string.
  EXPECT_EQ(Text(CWideString('\0', 3)), u"");
  EXPECT_EQ(Text(CWideString("a\xE9")), u"a\u00E9");
  EXPECT_EQ(Text(CWideString(u"abc", 2)), u"ab");
  EXPECT_EQ(Text(CWideString(u"abc", 10)), u"abc");
  const char16_t unterminated[3] = {u'x', u'y', u'z'};  // read no further than the count
  EXPECT_EQ(Text(CWideString(unterminated, 3)), u"xyz");

  CWideString s(u"ab");
  // Reading before the start or at the length gives 0.
  EXPECT_EQ(s.GetAt(-1), 0);
  EXPECT_EQ(s.GetAt(2), 0);
  EXPECT_EQ(s[1], u'b');
  EXPECT_TRUE(CWideString().IsEmpty());
  EXPECT_EQ(CWideString().GetString()[0], 0);
  // Comparing with a byte string widens each byte, so "\xE9" equals U+00E9.
  EXPECT_TRUE(CWideString(u"\u00E9") == "\xE9");
  EXPECT_TRUE(s != "abc");
  EXPECT_FALSE(s != u"ab");
}

TEST(WideString, Searching) {
  CWideString s(u"abcabc\u00E9");
  EXPECT_EQ(s.Find('b'), 1);
  EXPECT_EQ(s.Find('\xE9'), 6);
  EXPECT_EQ(s.Find(u'z'), -1);
  EXPECT_EQ(s.Find("ca"), 2);
  // An empty needle is found at index 0.
  EXPECT_EQ(s.Find(""), 0);
  EXPECT_EQ(s.Find("cb"), -1);
  EXPECT_EQ(s.ReverseFind('a'), 3);
  EXPECT_EQ(s.ReverseFind(u'\u00E9'), 6);
  EXPECT_EQ(s.ReverseFind(u'q'), -1);
}

TEST(WideString, CachedFormsFollowEveryChange) {
  const std::vector<std::function<void(CWideString&)>> changes = {
      [](CWideString& s) { s = CWideString(u"xy"); },
      [](CWideString& s) { s = "xy"; },
      [](CWideString& s) { s = u"xy"; },
      [](CWideString& s) { s.Empty(); },
      [](CWideString& s) { s.SetAt(0, u'Z'); },
      [](CWideString& s) { s += CWideString(u"!"); },
      [](CWideString& s) { s += "!"; },
      [](CWideString& s) { s += '!'; },
      [](CWideString& s) { s += u'!'; },
      [](CWideString& s) { s.Shorten(1); },
      [](CWideString& s) { s.TrimLeft(); },
      [](CWideString& s) { s.TrimRight(); },
      [](CWideString& s) { s.MakeLower(); },
  };
  // Both cached forms are built before each change. The expected forms are then rebuilt here: the
  // low byte of each unit, and a backslash with four hex digits per unit. For " AB " these are "
  // AB " and "\0020\0041\0042\0020".
  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE("change " + std::to_string(i));
    CWideString s(u" AB ");
    s.GetNarrowString();
    s.GetEscapedString();
    changes[i](s);
    std::string narrow, escaped;
    for (char16_t unit : Text(s)) {
      narrow += static_cast<char>(unit);
      char buffer[8];
      snprintf(buffer, sizeof buffer, "\\%04x", static_cast<unsigned>(unit));
      escaped += buffer;
    }
    EXPECT_EQ(s.GetNarrowString(), narrow);
    EXPECT_EQ(s.GetEscapedString(), escaped);
  }
}

TEST(WideString, EscapedAndNarrowForms) {
  CWideString s(u"A\u00E9\u4E41");
  // U+4E41 narrows to 'A' because 0x41 is its low byte. The literal below is split because \xE9A
  // would be read as a single hex escape.
  EXPECT_STREQ(s.GetEscapedString(), "\\0041\\00e9\\4e41");
  EXPECT_STREQ(s.GetNarrowString(),
               "A\xE9"
               "A");
}

TEST(WideString, SurvivesAliasing) {
  CWideString s(u"abc");
  s += s;
  EXPECT_EQ(Text(s), u"abcabc");
  s = s;
  EXPECT_EQ(Text(s), u"abcabc");
  // Assigning from a pointer into the string's own buffer: "abcabc" plus 2 gives "cabc".
  s = s.GetString() + 2;
  EXPECT_EQ(Text(s), u"cabc");
  s = s.GetNarrowString();
  EXPECT_EQ(Text(s), u"cabc");
}

TEST(WideString, MakeLowerFollowsTheRuntimeLocale) {
  ASSERT_TRUE(SetRuntimeLocale("English_United States.1252"));
  CWideString western(u"ABC\u00C0\u0391\u008A");
  western.MakeLower();
  // Under code page 1252, U+008A is treated as byte 0x8A and lowered to 0x9A, while U+0391 (above
  // 255) is left alone.
  EXPECT_EQ(Text(western),
            u"abc\u00E0\u0391\u009A");  // units below 256 are taken as code-page bytes

  ASSERT_TRUE(SetRuntimeLocale("Japanese_Japan.932"));
  CWideString japanese(u"AB\u00C0");
  japanese.MakeLower();
  EXPECT_EQ(Text(japanese), u"ab\u00C0");
  // The default "C" locale is restored for the tests that follow.
  SetRuntimeLocale("C");
}

struct BytesCase {
  std::string name;
  int mode;
  const char16_t* text;
  int size;
  std::vector<CharSubstitution> table;
  char defaultByte;
  // The number of bytes the whole text needs, not counting the terminator, whatever size is given.
  int answer;
  std::string buffer;  // the first size bytes of the output, '~' where nothing was written
};

TEST(WideString, ToBytes) {
  const std::vector<CharSubstitution> ligatures = {{0xFB01, "fi", 2}, {0xFB02, "fl", 2}};
  const std::vector<CharSubstitution> spaces = {{0x00A0, "_", 1}};
  const std::vector<CharSubstitution> sameLowByte = {{0x2102, "C", 1}, {0x3002, ".", 1}};
  using namespace std::string_literals;
  const std::vector<BytesCase> cases = {
      {"size 0", 1252, u"abc", 0, {}, 0, 3, ""},
      {"exactly fits: no terminator", 1252, u"abc", 3, {}, 0, 3, "abc"},
      {"room for the terminator", 1252, u"abc", 5, {}, 0, 3, "abc\0~"s},
      {"a double-byte unit is not split", 932, u"a\u3042", 2, {}, 0, 3, "a~"},
      {"double-byte unit", 932, u"a\u3042", 4, {}, 0, 3, "a\x82\xA0\0"s},
      {"substitution wins", 1252, u"\u00A0x", 3, spaces, 0, 2, "_x\0"s},
      {"substitution not fitting", 1252, u"a\uFB01", 2, ligatures, 0, 3, "a~"},
      {"substitution", 1252, u"\uFB02\uFB01", 5, ligatures, 0, 4, "flfi\0"s},
      {"filter lets other units through", 1252, u"\u2002\u2102\u3002", 4, sameLowByte, 0, 3,
       " C.\0"s},
      {"symbol codes", kToSymbolCodes, u"\u03B1\u0411\u2200", 4, {}, 0, 3, "\x61\x11\x22\0"s},
      {"dingbats codes", kToDingbatsCodes, u"\u2701\u25CF", 3, {}, 0, 2, "\x21\x6C\0"s},
      {"low bytes", kToLowBytes, u"\u4E41\u00E9", 3, {}, 0, 2, "A\xE9\0"s},
      {"mode bytes that do not fit", kToLowBytes, u"ab", 1, {}, 0, 2, "a"},
      {"default byte", 1252, u"\u4E00", 2, {}, '?', 1, "?\0"s},
      {"no default byte: the code page's", 1252, u"\u4E00", 2, {}, 0, 1, "?\0"s},
      {"best fit", 1252, u"\u2212\u00E9", 3, {}, '?', 2, "-\xE9\0"s},
      {"surrogate halves", 1252, u"\U0001F600", 3, {}, '#', 2, "##\0"s},
      {"unknown code page: blank", 12345, u"ab", 3, {}, 0, 2, "  \0"s},
      {"unknown code page: default byte", 12345, u"a", 2, {}, '*', 1, "*\0"s},
  };
  for (const BytesCase& c : cases) {
    SCOPED_TRACE(c.name);
    char output[16];
    // Filling with '~' shows which bytes ToBytes wrote.
    std::fill(std::begin(output), std::end(output), '~');
    CWideString s(c.text);
    EXPECT_EQ(s.ToBytes(c.mode, output, c.size, c.table.data(), static_cast<int>(c.table.size()),
                        c.defaultByte),
              c.answer);
    EXPECT_EQ(std::string(output, c.size), c.buffer);
    // No byte beyond size is ever touched.
    EXPECT_EQ(output[c.size], '~');
    // With no buffer and size 0 the answer is the same, so a caller can ask for the size first.
    EXPECT_EQ(s.ToBytes(c.mode, nullptr, 0, c.table.data(), static_cast<int>(c.table.size()),
                        c.defaultByte),
              c.answer);
  }
}

TEST(WStr, Helpers) {
  // Units compare as unsigned values: 0xE9 is above 'e', and 0x7FFF is below 0x8000.
  EXPECT_EQ(WStrCmp(u"\u00E9", u"e"), 1);
  EXPECT_EQ(WStrCmp(u"\u7FFF", u"\u8000"), -1);
  EXPECT_EQ(WStrCmp(u"ab", u"ab"), 0);
  // A string that is a prefix of another compares less.
  EXPECT_EQ(WStrCmp(u"ab", u"abc"), -1);

  const char16_t* s = u"abcabc";
  EXPECT_EQ(WStrLen(s), 6);
  EXPECT_EQ(WStrChr(s, u'c'), s + 2);
  EXPECT_EQ(WStrRChr(s, u'a'), s + 3);
  EXPECT_EQ(WStrChr(s, u'z'), nullptr);
  EXPECT_EQ(WStrStr(s, u"ca"), s + 2);
  EXPECT_EQ(WStrStr(s, u""), s);
  EXPECT_EQ(WStrStr(s, u"bcd"), nullptr);
  EXPECT_EQ(WStrStr(u"ab", u"abc"), nullptr);

  char16_t buffer[8];
  WStrCpy(buffer, u"ab");
  EXPECT_EQ(std::u16string(WStrCat(buffer, u"cd")), u"abcd");
}

}  // namespace
