/*
 * Tests the column-separator search. It covers per-line gaps between text phrases and the
 * intersection of gaps across lines. It also covers the positions found where channels run down
 * the lines, the limits at which the search gives up, coordinate rounding and the columns a phrase
 * spans. Phrases are written as PhraseFixture text, one per line, after the kStyle line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout/ColumnSeparators.h"
#include "layout/LineGrouping.h"
#include "layout/TableGrid.h"
#include "tests/support/PhraseFixture.h"

namespace {

constexpr const char* kStyle = "style 1 F1 2 0 0.5 0 1\n";

// Mirrors a CTableSeparator's four fields so lists can be built and compared as values.
struct Gap {
  int start;
  int end;
  bool partial;
  bool wide;
  bool operator==(const Gap&) const = default;
};

std::vector<Gap> Gaps(const CTableSeparatorList& list) {
  std::vector<Gap> gaps;
  for (int i = 0; i < list.GetCount(); ++i)
    gaps.push_back({list[i].Start, list[i].End, list[i].Partial, list[i].Wide});
  return gaps;
}

CTableSeparatorList List(const std::vector<Gap>& gaps) {
  CTableSeparatorList list;
  for (const Gap& g : gaps) list.Add(CTableSeparator(g.start, g.end, g.partial, g.wide));
  return list;
}

// Tests compare Show strings rather than vectors, so a failure prints both gap lists in a readable
// form.
std::string Show(const std::vector<Gap>& gaps) {
  std::string out;
  for (const Gap& g : gaps) {
    out += "[" + std::to_string(g.start) + "," + std::to_string(g.end) +
           (g.partial ? ",partial" : "") + (g.wide ? ",wide" : "") + "]";
  }
  return out;
}

// The lines of a fixture's phrases, owned.
class Lines {
 public:
  explicit Lines(const std::string& phrases) : fixture_(std::string(kStyle) + phrases) {
    GroupElementsIntoLines(fixture_.Elements(), list_);
    // GetNext returns the item at pos and advances pos; the loop ends when pos becomes null.
    for (ItemPosition pos = list_.GetHeadPosition(); pos != nullptr;) {
      owned_.emplace_back(static_cast<CLayoutElement*>(list_.GetNext(pos)));
    }
  }
  const CItemList& List() const { return list_; }

 private:
  // The fixture is declared first so it is destroyed last. Members are destroyed in reverse order,
  // so the owned line elements go before the phrases they group.
  PhraseFixture fixture_;
  CItemList list_;
  std::vector<std::unique_ptr<CLayoutElement>> owned_;
};

// BuildLineGaps records, for one line, the offsets from left that no text phrase covers, marking
// each gap wide or narrow by t.
TEST(ColumnSeparatorsTest, LineGaps) {
  struct Case {
    const char* name;
    const char* phrases;
    std::vector<Gap> expected;
  };
  // left 100, right 200, t 3: offsets run from 0 to 100.
  const Case cases[] = {
      {"no phrases", "", {{1, 99, false, true}}},
      {"no text phrase", "120 700 130 710 dot 0 1 10 0 FFFFFF \"...\"\n", {{1, 99, false, true}}},
      {"text touching the left side",
       "100 700 150 710 text 0 1 10 0 FFFFFF \"x\"\n",
       {{51, 99, false, true}}},
      {"narrow and wide by t, text to the right side",
       R"~(
110 700 120 710 text 0 1 10 0 FFFFFF "a"
122.6 700 130 710 text 0 1 10 0 FFFFFF "b"
134 700 200 710 text 0 1 10 0 FFFFFF "c"
)~",
       {{1, 9, false, true}, {21, 22, false, false}, {31, 33, false, true}}},
  };
  for (const Case& c : cases) {
    PhraseFixture fixture(std::string(kStyle) + c.phrases);
    CTableSeparatorList gaps;
    gaps.Add(CTableSeparator(7, 8, true, true));  // emptied first
    gaps.BuildLineGaps(fixture.Elements(), 100, 200, 3);
    EXPECT_EQ(Show(Gaps(gaps)), Show(c.expected)) << c.name;
  }
  CTableSeparatorList gaps =
      List({{1, 9, false, true}, {21, 22, false, false}, {31, 33, true, true}});
  // Only the narrow gap goes; a gap that is both partial and wide stays.
  gaps.DropNarrowGaps();
  EXPECT_EQ(Show(Gaps(gaps)), Show({{1, 9, false, true}, {31, 33, true, true}}));
}

// IntersectGaps keeps the overlap of each pair of gaps in order. It then appends the gaps of
// either side that met nothing, marked partial.
TEST(ColumnSeparatorsTest, IntersectingGapsMarksWhatOneSideLacks) {
  struct Case {
    const char* name;
    std::vector<Gap> a;
    std::vector<Gap> b;
    std::vector<Gap> expected;
  };
  const Case cases[] = {
      {"pieces in order, then the other side's unmet gaps",
       {{0, 10, false, true}, {20, 30, false, true}},
       {{5, 25, false, true}, {40, 50, false, true}},
       {{5, 10, false, true}, {20, 25, false, true}, {40, 50, true, true}}},
      {"partial carries into the piece",
       {{0, 10, true, true}},
       {{5, 8, false, true}},
       {{5, 8, true, true}}},
      {"a gap that meets nothing stays, partial",
       {{0, 10, false, false}},
       {{20, 30, false, true}},
       {{0, 10, true, false}, {20, 30, true, true}}},
      {"gaps touching in one point meet",
       {{0, 10, false, true}},
       {{10, 20, false, true}},
       {{10, 10, false, true}}},
      {"one side empty", {}, {{10, 20, false, true}}, {{10, 20, true, true}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(Gaps(List(c.a).IntersectGaps(List(c.b)))), Show(c.expected)) << c.name;
  }
}

// FindColumnSeparators answers the left and right edges with one position between them for each
// accepted channel.
TEST(ColumnSeparatorsTest, ChannelsBecomePositions) {
  struct Case {
    const char* name;
    const char* phrases;
    std::vector<int> expected;
  };
  // Lines 14 points apart; left 60, right 180, t 5.
  const Case cases[] = {
      {"a channel through every line gives its middle",
       R"~(
72 700 82 710 text 0 1 10 0 FFFFFF "ab"
150 700 160 710 text 0 1 10 0 FFFFFF "cd"
72 686 82 696 text 0 1 10 0 FFFFFF "ab"
150 686 160 696 text 0 1 10 0 FFFFFF "cd"
)~",
       {60, 116, 180}},
      {"a channel in one line of three is no column",
       R"~(
72 700 82 710 text 0 1 10 0 FFFFFF "ab"
150 700 160 710 text 0 1 10 0 FFFFFF "cd"
72 686 160 696 text 0 1 10 0 FFFFFF "long"
72 672 160 682 text 0 1 10 0 FFFFFF "long"
)~",
       {60, 180}},
      {"a channel in two lines of three is one",
       R"~(
72 700 160 710 text 0 1 10 0 FFFFFF "long"
72 686 82 696 text 0 1 10 0 FFFFFF "ab"
150 686 160 696 text 0 1 10 0 FFFFFF "cd"
72 672 82 682 text 0 1 10 0 FFFFFF "ab"
150 672 160 682 text 0 1 10 0 FFFFFF "cd"
)~",
       {60, 116, 180}},
      {"a partial channel moves to where a narrow gap adds white",
       R"~(
72 700 82 710 text 0 1 10 0 FFFFFF "ab"
150 700 160 710 text 0 1 10 0 FFFFFF "cd"
72 686 120 696 text 0 1 10 0 FFFFFF "x"
123 686 160 696 text 0 1 10 0 FFFFFF "y"
72 672 160 682 text 0 1 10 0 FFFFFF "long"
)~",
       {60, 121, 180}},
      {"two channels that settle on one place give one position",
       R"~(
72 700 82 710 text 0 1 10 0 FFFFFF "a"
88 700 160 710 text 0 1 10 0 FFFFFF "b"
72 686 88 696 text 0 1 10 0 FFFFFF "a"
94 686 160 696 text 0 1 10 0 FFFFFF "b"
72 672 87 682 text 0 1 10 0 FFFFFF "x"
90 672 160 682 text 0 1 10 0 FFFFFF "y"
72 658 87 668 text 0 1 10 0 FFFFFF "x"
90 658 160 668 text 0 1 10 0 FFFFFF "y"
)~",
       {60, 89, 180}},
  };
  for (const Case& c : cases) {
    Lines lines(c.phrases);
    EXPECT_EQ(FindColumnSeparators(lines.List(), 60, 180, 5), c.expected) << c.name;
  }
}

// The search gives up on an empty list, on a width of kMaxTableWidth or more, and on right before
// left. One point narrower than the limit still answers the two edge positions.
TEST(ColumnSeparatorsTest, GivesUpWithoutAllocatingBeyondReason) {
  Lines lines("72 700 82 710 text 0 1 10 0 FFFFFF \"ab\"\n");
  EXPECT_TRUE(FindColumnSeparators(CItemList(), 60, 180, 5).empty());
  EXPECT_TRUE(FindColumnSeparators(lines.List(), 60, 60 + kMaxTableWidth, 5).empty());
  EXPECT_TRUE(FindColumnSeparators(lines.List(), 180, 60, 5).empty());
  EXPECT_EQ(FindColumnSeparators(lines.List(), 60, 60 + kMaxTableWidth - 1, 5).size(), 2u);

  // One line of more gaps than can be placed; one fewer is still placed.
  for (const int gaps : {kMaxColumnSeparators + 1, kMaxColumnSeparators}) {
    std::string phrases;
    for (int i = 0; i < gaps - 1; ++i) {
      phrases += std::to_string(10 + 3 * i) + " 700 " + std::to_string(11 + 3 * i) +
                 " 701 text 0 1 1 0 FFFFFF \"a\"\n";
    }
    Lines many(phrases);
    const std::vector<int> positions = FindColumnSeparators(many.List(), 8, 3 * gaps + 10, 1);
    EXPECT_EQ(positions.size(), gaps > kMaxColumnSeparators ? 0u : static_cast<size_t>(gaps))
        << gaps;
  }
}

TEST(ColumnSeparatorsTest, RoundsAbsurdCoordinatesToIntegers) {
  // Halves round up, so -2.5 gives -2. Values beyond 1000000 in size clamp to plus or minus
  // 1000000, and NaN gives 0.
  EXPECT_EQ(RoundToPoint(2.5f), 3);
  EXPECT_EQ(RoundToPoint(-2.5f), -2);
  EXPECT_EQ(RoundToPoint(-2.6f), -3);
  EXPECT_EQ(RoundToPoint(1e30f), 1000000);
  EXPECT_EQ(RoundToPoint(-INFINITY), -1000000);
  EXPECT_EQ(RoundToPoint(NAN), 0);
}

// Positions 50, 100 and 150 bound column 0 (50..100) and column 1 (100..150). FindPhraseColumns
// writes the first and last column the phrase's sides fall in.
TEST(ColumnSeparatorsTest, PhraseColumns) {
  struct Case {
    const char* name;
    float left;
    float right;
    std::vector<int> positions;
    int first;
    int last;
  };
  const Case cases[] = {
      {"inside one column", 60, 90, {50, 100, 150}, 0, 0},
      {"across a boundary", 60, 140, {50, 100, 150}, 0, 1},
      {"the inset pulls a side off a boundary", 90, 102, {50, 100, 150}, 0, 0},
      {"a side exactly on a boundary counts as column 0", 98, 140, {50, 100, 150}, 0, 1},
      {"inside the second column", 110, 148, {50, 100, 150}, 1, 1},
      {"a side beyond the positions counts as column 0", 110, 160, {50, 100, 150}, 0, 1},
      {"fewer than two positions", 60, 90, {50}, 0, 0},
  };
  for (const Case& c : cases) {
    CFontStyle style;
    // Only the phrase's horizontal sides vary between cases; everything else is fixed.
    const CPhrase phrase(1, 0, 0, kNoColor, u"x", TYPE_TEXT, 0, &style, 10,
                         CFloatRect(c.left, 710, c.right, 700), 0);
    // Both start at -1, so a call that leaves them unset fails visibly.
    int first = -1;
    int last = -1;
    FindPhraseColumns(phrase, c.positions, first, last);
    EXPECT_EQ(first, c.first) << c.name;
    EXPECT_EQ(last, c.last) << c.name;
  }
}

}  // namespace
