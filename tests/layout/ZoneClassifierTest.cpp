#include <gtest/gtest.h>

#include <string>

#include "layout/ZoneClassifier.h"
#include "tests/support/PhraseFixture.h"

namespace {

// Style 1: a Latin font (width unit 0.5, maximum glyph width 1); style 2: an East Asian one
// (full-width glyphs); style 3: a font that gives no maximum width; style 4: one whose maximum
// width is not finite.
constexpr const char* kStyles = R"~(
style 1 F1 2 0 0.5 1 1
style 2 Mincho 5 0 1 1 3
style 3 NoMax 2 0 0.5 0 1
style 4 InfMax 3 0 0.5 inf 1
)~";

// Lines 12 points apart from the top of the zone (from line firstLine on), each with the given
// phrases 60 points wide, 70 apart.
std::string Grid(int lines, int phrasesPerLine, const std::string& text, int firstLine = 0) {
  std::string out;
  for (int i = firstLine; i < firstLine + lines; ++i) {
    const int bottom = 700 - 12 * i;
    for (int j = 0; j < phrasesPerLine; ++j) {
      const int left = 72 + 70 * j;
      out += std::to_string(left) + " " + std::to_string(bottom) + " " + std::to_string(left + 60) +
             " " + std::to_string(bottom + 10) + " text 0 1 10 000000 FFFFFF \"" + text + "\"\n";
    }
  }
  return out;
}

// The zone that the grid fills.
CFloatRect GridZone(int lines, int phrasesPerLine) {
  return CFloatRect(72, 710, 72 + 70 * phrasesPerLine - 10, 710 - 12 * lines);
}

TEST(ZoneClassifierTest, DetectsTheZoneType) {
  const std::string longText(41, 'x');
  const struct {
    const char* name;
    CFloatRect zone;
    std::string phrases;
    int type;
  } cases[] = {
      {"an empty zone", CFloatRect(72, 710, 300, 500), "", ZONE_GRAPHIC},
      {"a zone without area", CFloatRect(72, 710, 72, 500), Grid(10, 3, "12"), ZONE_GRAPHIC},
      {"a caption under a picture", CFloatRect(72, 710, 472, 310),
       "72 320 102 330 text 0 1 10 000000 FFFFFF \"Figure\"\n"
       "105 320 110 330 text 0 1 10 000000 FFFFFF \"1\"\n",
       ZONE_GRAPHIC},
      {"ten lines of three short phrases", GridZone(10, 3), Grid(10, 3, "12"), ZONE_TABLE},
      {"ten lines of six phrases", GridZone(10, 6), Grid(10, 6, "12"), ZONE_TABLE},
      {"ten lines of one phrase (body text)", GridZone(10, 1), Grid(10, 1, "text"), ZONE_TEXT},
      {"three lines of four phrases", GridZone(3, 4), Grid(3, 4, "12"), ZONE_TEXT},
      {"ten lines of three, half of them long", GridZone(10, 3),
       Grid(5, 3, "12") + Grid(5, 3, longText, 5), ZONE_TEXT},
      {"ten lines of three, four of them long", GridZone(10, 3),
       Grid(6, 3, "12") + Grid(4, 3, longText, 6), ZONE_TABLE},
  };
  for (const auto& c : cases) {
    PhraseFixture fixture(std::string(kStyles) + c.phrases);
    EXPECT_EQ(DetectZoneType(c.zone, fixture.Elements()), c.type) << c.name;
  }
}

TEST(ZoneClassifierTest, DetectsVerticalWriting) {
  const struct {
    const char* name;
    const char* phrases;
    int vertical;
  } cases[] = {
      {"no phrases", "", 0},
      {"a column of East Asian characters stacked one under the other", R"~(
300 700 310 710 text 0x40 2 10 000000 FFFFFF "\u7E26"
300 689 310 699 text 0x40 2 10 000000 FFFFFF "\u66F8"
300 678 310 688 text 0x40 2 10 000000 FFFFFF "\u304D"
300 667 310 677 text 0x40 2 10 000000 FFFFFF "\u306E"
)~",
       1},
      {"East Asian characters side by side on one baseline", R"~(
72 700 82 710 text 0x40 2 10 000000 FFFFFF "\u6A2A"
83 700 93 710 text 0x40 2 10 000000 FFFFFF "\u66F8"
94 700 104 710 text 0x40 2 10 000000 FFFFFF "\u304D"
)~",
       0},
      {"characters flagged vertical", R"~(
300 700 310 710 text 0x60 2 10 000000 FFFFFF "\u7E26"
320 650 330 660 text 0x60 2 10 000000 FFFFFF "\u66F8"
)~",
       1},
      {"a long vertical piece outweighs a short horizontal one", R"~(
300 500 310 710 text 0x40 2 10 000000 FFFFFF "\u7E26\u66F8\u304D\u306E"
72 700 102 710 text 0 1 10 000000 FFFFFF "words"
)~",
       1},
      {"words of body text", R"~(
72 700 130 710 text 0 1 10 000000 FFFFFF "ordinary"
133 700 170 710 text 0 1 10 000000 FFFFFF "words"
72 688 120 698 text 0 1 10 000000 FFFFFF "follow"
)~",
       0},
      // Below a point the maximum glyph width is 0 points: such phrases, and those of fonts without
      // a usable maximum width, do not vote (and nothing divides by zero).
      {"a stacked column of text half a point high", R"~(
300 700 300.5 700.5 text 0x40 2 0.5 000000 FFFFFF "\u7E26"
300 699.4 300.5 699.9 text 0x40 2 0.5 000000 FFFFFF "\u66F8"
300 698.8 300.5 699.3 text 0x40 2 0.5 000000 FFFFFF "\u304D"
)~",
       0},
      {"stacked characters of fonts without a maximum width", R"~(
300 700 310 710 text 0 3 10 000000 FFFFFF "a"
300 689 310 699 text 0 4 10 000000 FFFFFF "b"
300 678 310 688 text 0 3 10 000000 FFFFFF "c"
)~",
       0},
  };
  for (const auto& c : cases) {
    PhraseFixture fixture(std::string(kStyles) + c.phrases);
    EXPECT_EQ(DetectVerticalText(fixture.Elements()), c.vertical) << c.name;
  }
}

}  // namespace
