/*
 * Tests how CAutomationFields splits a command string into a command word, middle fields and a
 * last field that ends at ";qrn;", and how ParseInteger and ParseReal read numbers. Each case is
 * read in order: Command, then one Field call per expected field, then LastField, so a field's
 * expected value depends on everything read before it. The integer cases check clamping at the
 * int32 limits, and the real cases check that a point is the only decimal separator whatever
 * LC_NUMERIC is set to.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plugin/automation/AutomationFields.h"

namespace {

// The length of fields sets how many Field calls come before LastField, so an empty list checks
// the last field straight after the command word.
struct FieldsCase {
  std::string text;
  const char* command;  // null: no command word
  std::vector<std::string> fields;
  std::string last;  // read after the fields, to ";qrn;"
};

TEST(AutomationFieldsTest, SplitsCommandsAsTheServiceReadsThem) {
  // A last field may hold semicolons ("/a;b/c.pdf" reads whole up to ";qrn;"), and text after
  // ";qrn;" is ignored. A trailing ";qrn" without its semicolon gives an empty last field. A
  // separator after an embedded NUL does not count, so "getnumpages\0;" has no command word.
  const FieldsCase cases[] = {
      {"set;0;10;10;50;50;1;150;3;qrn;", "set", {"0", "10", "10", "50", "50", "1", "150"}, "3"},
      // A missing separator reads as empty and leaves the cursor, so every later field is empty
      // too.
      {"set;0;10", "set", {"0", "", "", "", "", "", ""}, ""},
      {"Set;1;qrn;", "Set", {}, "1"},
      {"removeallzones", nullptr, {""}, ""},
      {"openpdf;/a;b/c.pdf;qrn;", "openpdf", {}, "/a;b/c.pdf"},
      {"extract;2;/out/a;qrn;junk", "extract", {"2"}, "/out/a"},
      {"extract;0;/out/a;qrn", "extract", {"0"}, ""},
      {std::string("closepdf;1;qrn;", 15) + std::string("\0x;", 3), "closepdf", {}, "1"},
      {std::string("getnumpages\0;", 13), nullptr, {}, ""},
      {";;", "", {""}, ""},
  };
  for (const FieldsCase& c : cases) {
    CAutomationFields fields(c.text);
    EXPECT_EQ(fields.HasCommand(), c.command != nullptr) << c.text;
    if (c.command != nullptr) {
      EXPECT_EQ(fields.Command(), c.command) << c.text;
    }
    for (const std::string& expected : c.fields) EXPECT_EQ(fields.Field(), expected) << c.text;
    EXPECT_EQ(fields.LastField(), c.last) << c.text;
  }
}

// Leading blanks are skipped and one sign is allowed. Digits stop at the first non-digit, and no
// digits give 0, so "- 3" and "--3" read as 0. Values past the range clamp: "2147483648" gives
// 2147483647, and any larger negative gives -2147483648.
TEST(AutomationFieldsTest, IntegersReadLikeAtoiWithoutOverflow) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  const std::pair<const char*, std::int32_t> cases[] = {
      {"150", 150},
      {"  \t-7", -7},
      {"+5", 5},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"- 3", 0},
      {"--3", 0},
      {"2147483647", kMax},
      {"2147483648", kMax},
      {"-2147483648", kMin},
      {"-99999999999999999999", kMin},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseInteger(text), value) << text;
}

// "10,5" reads as 10 because the comma ends the number. "1e-400" underflows to 0, while 1e40 is
// past the float range and gives infinity.
TEST(AutomationFieldsTest, RealsReadWithAPointInEveryLocale) {
  const std::pair<const char*, float> cases[] = {
      {"10.5", 10.5f}, {" -0.25", -0.25f}, {"+7", 7.0f},  {"33.3333x", 33.3333f},
      {"10,5", 10.0f}, {"x", 0.0f},        {"--1", 0.0f}, {"1e-400", 0.0f},
  };
  const auto check = [&] {
    for (const auto& [text, value] : cases) EXPECT_FLOAT_EQ(ParseReal(text), value) << text;
    EXPECT_TRUE(std::isinf(ParseReal("1e40")));
    EXPECT_TRUE(std::isinf(ParseReal("1e999")));
  };
  check();
  // A locale with a decimal comma must not change the protocol's numbers.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  // Only the first of these locales that is installed is checked. The locale is restored before
  // returning, so the skip below is reached only when none could be set.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"}) {
    if (std::setlocale(LC_NUMERIC, name) == nullptr) continue;
    check();
    std::setlocale(LC_NUMERIC, saved.c_str());
    return;
  }
  GTEST_SKIP() << "no locale with a decimal comma is installed";
}

}  // namespace
