/*
 * Tests the code page conversions: single UTF-16 units to code page bytes with best-fit mappings
 * and a default byte, byte strings to units, the ANSI and OEM pages chosen by a setting, lead-byte
 * detection, and the set of installed pages. The exhaustive test compares every unit, and every
 * one- and two-byte input, in three pages against iconv's own conversion. Each pass runs twice
 * because the conversions remember answers by input, so an answer stored under the wrong input
 * would show on the second pass.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win/CodePage.h"
#include "tests/win/AnsiSetting.h"

namespace {

using namespace std::string_literals;

TEST(CodePage, UnitsConvertWithBestFitAndDefault) {
  const struct {
    CodePage codePage;
    WCHAR unit;
    char defaultByte;  // 0: none given
    std::string bytes;
  } cases[] = {
      {1252, u'\u00E9', 0, "\xE9"},    {1252, u'\u20AC', 0, "\x80"},
      {1252, u'\u2013', 0, "\x96"},    {1252, u'\u00AD', 0, "\xAD"},
      {1252, u'\u2010', 0, "-"},       {1252, u'\u2212', 0, "-"},
      {1252, u'\uFE63', 0, "-"},       {1252, u'\uFF0D', 0, "-"},
      {1252, u'\u2032', 0, "'"},       {1252, u'\u201B', 0, "'"},
      {1252, u'\u201F', 0, "\""},      {1252, u'\u2003', 0, " "},
      {1252, u'\u3000', 0, " "},       {1252, u'\u4E00', 0, "?"},
      {1252, u'\u4E00', '#', "#"},     {1252, static_cast<WCHAR>(0xD83D), '#', "#"},
      {437, u'\u2022', 0, "\x07"},     {850, u'\u2022', 0, "\x07"},
      {437, u'\u00E9', 0, "\x82"},     {437, u'\u2013', 0, "-"},
      {437, u'\u00AD', 0, "-"},        {437, u'\u201C', 0, "\""},
      {437, u'\u2019', 0, "'"},        {437, u'\u00A0', 0, "\xFF"},
      {437, u'\u2009', 0, " "},        {437, u'\u20AC', 0, "?"},
      {932, u'\u3042', 0, "\x82\xA0"}, {932, u'\uFF71', 0, "\xB1"},
      {932, u'\u3000', 0, "\x81\x40"}, {932, u'\u2212', 0, "\x81\x7C"},
      {932, u'\u2002', 0, " "},        {932, u'\u00E9', '?', "?"},
      {936, u'\u4E00', 0, "\xD2\xBB"}, {1250, u'\u0159', 0, "\xF8"},
  };
  for (const auto& c : cases) {
    char out[kMaxCodePageBytes];
    // The default byte is passed only when the case gives one. Otherwise a null pointer lets the
    // conversion use its own default, which the table shows as "?". A count of zero or less is
    // clamped to an empty string, and the unknown page 12345 writes nothing.
    int n =
        WideUnitToCodePage(c.codePage, c.unit, out, c.defaultByte != 0 ? &c.defaultByte : nullptr);
    EXPECT_EQ(std::string(out, n > 0 ? n : 0), c.bytes)
        << c.codePage << " U+" << std::hex << int(c.unit);
  }
  char out[kMaxCodePageBytes];
  EXPECT_EQ(WideUnitToCodePage(12345, u'a', out, nullptr), 0);
}

TEST(CodePage, BytesConvertToUnits) {
  const struct {
    CodePage codePage;
    std::string bytes;
    std::u16string units;
  } cases[] = {
      {1252, "a\x80\xE9", u"a\u20AC\u00E9"},
      {1252, "\x81\x8D\x8F\x90\x9D",
       u"\u0081\u008D\u008F\u0090\u009D"},  // undefined bytes keep their value
      {932, "a\x82\xA0\xB1", u"a\u3042\uFF71"},
      {932, "a\x82", u"a\u30FB"},  // a lead byte without its trail byte
      {437, "\x82\xFF", u"\u00E9\u00A0"},
      {12345, "abc", u""},
  };
  // An unknown page gives no units at all. A lead byte left at the end without its trail byte
  // still yields one unit.
  for (const auto& c : cases) EXPECT_EQ(CodePageToWide(c.codePage, c.bytes), c.units) << c.codePage;
}

// iconv's own answer for a whole input, or nothing when it refuses.
class IconvAnswers {
 public:
  IconvAnswers(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~IconvAnswers() { iconv_close(cd_); }
  IconvAnswers(const IconvAnswers&) = delete;
  IconvAnswers& operator=(const IconvAnswers&) = delete;

  // The first call, with all null pointers, resets iconv's shift state so one input cannot carry
  // into the next. The 16-byte buffer has room for far more than one unit or two bytes convert to.
  // Any refusal gives nullopt, and the caller skips that input.
  std::optional<std::string> operator()(std::string_view in) const {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out(16, '\0');
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
      return std::nullopt;
    // out.size() - outLeft is the number of bytes iconv wrote. For example, one unit converted to
    // two bytes leaves 14 of 16 free, so the string is cut to 2.
    out.resize(out.size() - outLeft);
    return out;
  }

 private:
  iconv_t cd_;
};

// Answers are remembered by what was converted, so every input, asked twice, must still give what
// iconv gives for it: two inputs never share an answer.
TEST(CodePage, ConversionsGiveIconvsAnswers) {
  std::vector<std::string> inputs;
  // These are all 256 single bytes, then all 65536 byte pairs with the high byte of b first.
  for (unsigned b = 0; b < 0x100; ++b) inputs.emplace_back(1, static_cast<char>(b));
  for (unsigned b = 0; b < 0x10000; ++b)
    inputs.push_back({static_cast<char>(b >> 8), static_cast<char>(b)});
  for (const char* name : {"CP1252", "CP437", "CP932"}) {
    // name + 2 skips the "CP" prefix so stoul reads the number; "CP932" gives 932.
    const CodePage cp = std::stoul(name + 2);
    const IconvAnswers toCodePage(name, "UTF-16LE");
    const IconvAnswers toWide("UTF-16LE", name);
    for (int round = 0; round < 2; ++round) {
      for (unsigned unit = 0; unit < 0x10000; ++unit) {
        // The unit is laid out low byte first to match UTF-16LE; U+20AC becomes the bytes 0xAC,
        // 0x20.
        const char in[2] = {static_cast<char>(unit), static_cast<char>(unit >> 8)};
        const std::optional<std::string> expected = toCodePage(std::string_view(in, 2));
        if (!expected) continue;
        char out[kMaxCodePageBytes];
        const int n = WideUnitToCodePage(cp, static_cast<WCHAR>(unit), out, nullptr);
        ASSERT_EQ(std::string(out, n), *expected) << name << " U+" << std::hex << unit;
      }
      for (const std::string& in : inputs) {
        const std::optional<std::string> expected = toWide(in);
        if (!expected) continue;
        const std::u16string units = CodePageToWide(cp, in);
        // The units' bytes in memory are compared with iconv's UTF-16LE output, and the two match
        // on a little-endian host.
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2),
                  *expected)
            << name << " " << std::hex << int(in[0] & 0xFF);
      }
    }
  }
}

TEST(CodePage, AnsiAndOemCodePagesFollowTheSetting) {
  const struct {
    const char* setting;
    CodePage ansi;
    CodePage oem;
  } cases[] = {{"", 1252, 437},
               {"932", 932, 932},
               {"1250", 1250, 437},
               {"abc", 1252, 437},
               {"99999", 1252, 437}};
  // AnsiSetting holds the setting for the scope of one case. A setting that is not a number, or
  // names no installed page, such as "abc" or "99999", falls back to 1252 and 437. A setting of
  // 1250 changes only the ANSI page.
  for (const auto& c : cases) {
    AnsiSetting setting(c.setting);
    EXPECT_EQ(AnsiCodePage(), c.ansi) << c.setting;
    EXPECT_EQ(OemCodePage(), c.oem) << c.setting;
  }
}

TEST(CodePage, AnsiToOemKeepsTheLength) {
  {
    AnsiSetting setting("1252");
    EXPECT_EQ(AnsiToOem("a\xE9\x95\xA6\xF8\x96"),
              "a\x82\x07?"
              "?-");
  }
  {
    AnsiSetting setting("932");
    // Under 932 the same page serves as ANSI and OEM, so a double-byte pair passes through
    // unchanged.
    EXPECT_EQ(AnsiToOem("a\x82\xA0\xB1"), "a\x82\xA0\xB1");
  }
}

TEST(CodePage, LeadBytesPerCodePage) {
  const struct {
    CodePage codePage;
    std::string leads;
    std::string others;
  } cases[] = {
      {932, "\x81\x9F\xE0\xFC", "\x40\x80\xA0\xB1\xDF\xFD\xFF"},
      {936, "\x81\xB0\xFE", "\x40\x80\xFF"},
      {949, "\x81\xB0\xFE", "\x40\x80\xFF"},
      {950, "\x81\xB0\xFE", "\x40\x80\xFF"},
      {1361, "\x84\xD3\xD8\xDE\xE0\xF9", "\x83\xD4\xD7\xDF\xFA"},
      {1252, "", "\x81\x9F\xE0\xFC"},
  };
  // Each listed lead byte must be reported as a lead and each other listed byte must not. A
  // single-byte page such as 1252 reports no lead bytes. Bytes are masked with 0xFF when printed,
  // so a negative char shows as 0 to 255.
  for (const auto& c : cases) {
    for (char b : c.leads)
      EXPECT_TRUE(IsCodePageLeadByte(c.codePage, b)) << c.codePage << " " << int(b & 0xFF);
    for (char b : c.others)
      EXPECT_FALSE(IsCodePageLeadByte(c.codePage, b)) << c.codePage << " " << int(b & 0xFF);
  }
}

TEST(CodePage, InstalledCodePages) {
  for (CodePage cp : {437u, 850u, 874u, 932u, 936u, 949u, 950u, 1250u, 1251u, 1252u, 1253u, 1254u,
                      1255u, 1256u, 1257u, 1258u, 1361u}) {
    EXPECT_TRUE(IsInstalledCodePage(cp)) << cp;
  }
  // Small numbers and an unassigned one must not count as installed, however the lookup is built.
  for (CodePage cp : {0u, 1u, 2u, 3u, 12345u}) EXPECT_FALSE(IsInstalledCodePage(cp)) << cp;
}

}  // namespace
