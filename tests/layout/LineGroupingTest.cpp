/*
 * Checks that GroupElementsIntoLines sorts a zone's phrases into line groups, top line first and
 * left to right within a line, and that it empties its output list before filling it. Each case
 * builds a fresh PhraseFixture from kStyle plus phrase lines and groups its elements. TakeLines
 * then drains the result, checking each line's type and box, and returns the line texts. Fixture
 * boxes read left, bottom, right, top, so "72 700 100 710" is 10 points high.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout/LineGrouping.h"
#include "model/Phrase.h"
#include "tests/support/PhraseFixture.h"
#include "tests/support/ValuePrinters.h"

namespace {

// The texts of each line, left to right, separated by blanks; the line elements are deleted.
std::vector<std::string> TakeLines(CItemList& lines) {
  std::vector<std::string> out;
  // Removing the head each time leaves the list empty at the end. The unique_ptr deletes each line
  // once its text is read; its member phrases are not deleted here.
  while (!lines.IsEmpty()) {
    std::unique_ptr<CLayoutElement> line(static_cast<CLayoutElement*>(lines.RemoveHead()));
    EXPECT_EQ(line->GetType(), ELEMENT_GROUP);
    CItemList members;
    line->GetRelation(kMembers, members);
    std::string text;
    CFloatRect box;
    for (ItemPosition pos = members.GetHeadPosition(); pos != nullptr;) {
      // The comparison runs before GetNext moves pos on, so it marks the member fetched on this
      // pass.
      const bool first = pos == members.GetHeadPosition();
      const auto* phrase =
          static_cast<const CPhrase*>(static_cast<CLayoutElement*>(members.GetNext(pos)));
      text += (first ? "" : " ") + std::string(phrase->Text.GetNarrowString());
      if (first) {
        // Seeding from the first box keeps a default CFloatRect out of the union.
        box = phrase->Box;
      } else {
        box.Union(phrase->Box);
      }
    }
    EXPECT_TRUE(SameRect(line->Box, box)) << text;
    out.push_back(text);
  }
  return out;
}

constexpr const char* kStyle = "style 1 F1 2 0 0.5 0 1\n";

// The cases pin the rule down: a phrase joins a line only when its vertical overlap with the
// line's first element is more than half the smaller height. With a at 700-710 and b at 695-705
// the overlap is 5, exactly half of 10, so they split; at 695.5-705.5 it is 5.5 and they join. In
// the fourth case e2 overlaps e1 by 6 but s only by 2, so it starts a new line. The raised "sup"
// overlaps "big" by 5, more than half of its own height of 6.
TEST(LineGroupingTest, CutsLinesAgainstEachLinesFirstElement) {
  const struct {
    const char* name;
    const char* phrases;
    std::vector<std::string> lines;
  } cases[] = {
      {"jittered baselines in any order",
       "150 699 200 709 text 0 1 10 0 FFFFFF \"c\"\n"
       "72 700 100 710 text 0 1 10 0 FFFFFF \"a\"\n"
       "72 676 100 686 text 0 1 10 0 FFFFFF \"f\"\n"
       "110 701 140 711 text 0 1 10 0 FFFFFF \"b\"\n"
       "72 688 100 698 text 0 1 10 0 FFFFFF \"d\"\n"
       "110 687.5 140 697.5 text 0 1 10 0 FFFFFF \"e\"\n",
       {"a b c", "d e", "f"}},
      {"overlap of exactly half the smaller height",
       "72 700 100 710 text 0 1 10 0 FFFFFF \"a\"\n"
       "110 695 140 705 text 0 1 10 0 FFFFFF \"b\"\n",
       {"a", "b"}},
      {"overlap of a little more than half",
       "72 700 100 710 text 0 1 10 0 FFFFFF \"a\"\n"
       "110 695.5 140 705.5 text 0 1 10 0 FFFFFF \"b\"\n",
       {"a b"}},
      {"compared with the first element, not with the line",
       "72 10 100 20 text 0 1 10 0 FFFFFF \"s\"\n"
       "110 6 140 16 text 0 1 10 0 FFFFFF \"e1\"\n"
       "150 2 180 12 text 0 1 10 0 FFFFFF \"e2\"\n",
       {"s e1", "e2"}},
      {"a raised script measured by its own height",
       "72 700 100 720 text 0 1 20 0 FFFFFF \"big\"\n"
       "100 715 105 721 text 2 1 6 0 FFFFFF \"sup\"\n",
       {"big sup"}},
      {"boxes without height on one baseline",
       "72 700 100 700 text 0 1 10 0 FFFFFF \"a\"\n"
       "110 700 140 700 text 0 1 10 0 FFFFFF \"b\"\n"
       "72 690 100 690 text 0 1 10 0 FFFFFF \"c\"\n"
       "72 680 100 690 text 0 1 10 0 FFFFFF \"d\"\n",
       {"a b", "c d"}},
      {"equal positions keep their order",
       "72 700 100 710 text 0 1 10 0 FFFFFF \"p\"\n"
       "72 700 100 710 text 0 1 10 0 FFFFFF \"q\"\n",
       {"p q"}},
  };
  for (const auto& c : cases) {
    PhraseFixture fixture(std::string(kStyle) + c.phrases);
    CItemList lines;
    GroupElementsIntoLines(fixture.Elements(), lines);
    EXPECT_EQ(TakeLines(lines), c.lines) << c.name;
  }
}

TEST(LineGroupingTest, EmptiesTheOutputFirst) {
  PhraseFixture fixture(std::string(kStyle) + "72 700 100 710 text 0 1 10 0 FFFFFF \"a\"\n");
  CItemList lines;
  GroupElementsIntoLines(fixture.Elements(), lines);
  ASSERT_EQ(lines.GetCount(), 1);
  // The test owns the first line through this unique_ptr, which frees it at the end, after the
  // call with no elements is expected to leave the list empty.
  std::unique_ptr<CLayoutElement> first(static_cast<CLayoutElement*>(lines.GetHead()));
  CItemList none;
  GroupElementsIntoLines(none, lines);
  EXPECT_TRUE(lines.IsEmpty());
}

}  // namespace
