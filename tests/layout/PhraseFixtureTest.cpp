/*
 * Checks that PhraseFixture reads its text format: comment lines, style lines and indented phrase
 * lines whose fields give box, type, flags, style id, size, text and background colours and quoted
 * text with escapes. It also checks that each malformed input throws std::invalid_argument whose
 * message names the fixture line.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/PhraseFixture.h"
#include "tests/support/ValuePrinters.h"

namespace {

TEST(PhraseFixtureTest, ReadsStylesPhrasesAndEscapes) {
  PhraseFixture fixture(R"~(
# a comment
style 7 Mono 1 0x10 0.6 0.25 14
  72.5 700 100 712 dash 0x42 7 11 0000FF 00FF00 "a \"b\" \\ \t\u00E9\u4E00"
)~");
  ASSERT_EQ(fixture.PhraseCount(), 1);
  const CPhrase& p = fixture.Phrase(0);
  // The fields read left, bottom, right, top, while CFloatRect is built here with the top before
  // the bottom.
  EXPECT_TRUE(SameRect(p.Box, CFloatRect(72.5f, 712, 100, 700)));
  EXPECT_EQ(p.Type, TYPE_DASH);
  EXPECT_EQ(p.Flags, 0x42u);
  EXPECT_EQ(p.Size, 11);
  EXPECT_EQ(p.TextColor, 0x0000FFu);
  EXPECT_EQ(p.BackColor, 0x00FF00u);
  // Scale has no field in the phrase line and is expected as 1.
  EXPECT_EQ(p.Scale, 1);
  EXPECT_EQ(std::u16string(p.Text.GetString()), u"a \"b\" \\ \t\u00E9\u4E00");
  ASSERT_NE(p.Style, nullptr);
  EXPECT_EQ(p.Style->Id, 7);
  EXPECT_EQ(p.Style->PdfName, "Mono");
  EXPECT_EQ(p.Style->Kind, 1);
  EXPECT_EQ(p.Style->Flags, 0x10u);
  EXPECT_EQ(p.Style->WidthUnit, 0.6f);
  EXPECT_EQ(p.Style->Metric2, 0.25f);
  EXPECT_EQ(p.Style->ScriptIndex, 14);
  EXPECT_EQ(fixture.Elements().GetCount(), 1);
}

TEST(PhraseFixtureTest, RejectsMalformedLinesNamingThem) {
  // One fault each: a phrase before any style, unquoted text, an unknown type word, a missing
  // coordinate, a non-numeric size, an unknown escape and a repeated style id.
  const char* const cases[] = {
      "72 700 100 710 text 0 1 10 0 FFFFFF \"no style 1\"",
      "style 1 F 2 0 0.5 0 1\n72 700 100 710 text 0 1 10 0 FFFFFF unquoted",
      "style 1 F 2 0 0.5 0 1\n72 700 100 710 word 0 1 10 0 FFFFFF \"x\"",
      "style 1 F 2 0 0.5 0 1\n72 700 100 text 0 1 10 0 FFFFFF \"x\"",
      "style 1 F 2 0 0.5 0 1\n72 700 100 710 text 0 1 ten 0 FFFFFF \"x\"",
      "style 1 F 2 0 0.5 0 1\n72 700 100 710 text 0 1 10 0 FFFFFF \"\\q\"",
      "style 1 F 2 0 0.5 0 1\nstyle 1 G 2 0 0.5 0 1",
  };
  for (const char* text : cases) {
    try {
      PhraseFixture fixture(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("fixture line "), std::string::npos) << e.what();
    }
  }
}

}  // namespace
