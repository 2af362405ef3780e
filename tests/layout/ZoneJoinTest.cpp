/*
 * Checks JoinContinuedParagraphs, which appends a continuing paragraph onto the one it continues.
 * The first test builds pairs of one-run paragraphs with Fill and compares the first paragraph's
 * dump after the call. A join needs the first paragraph to run on and the second to continue; a
 * trailing hyphen is dropped only when the dictionary callback knows the joined word; and the
 * second paragraph's space after and run-on flag carry over. The second test takes its paragraphs
 * from BuildFlowingParagraphs on two phrase fixtures and checks that the join keeps the first
 * paragraph's label, alignment and indents.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "layout/FlowingParagraphs.h"
#include "layout/ZoneJoin.h"
#include "tests/support/ParagraphDump.h"
#include "tests/support/PhraseFixture.h"
#include "tests/support/RuntimeLocaleScope.h"
#include "tests/support/ValuePrinters.h"

namespace {

// A one-word dictionary: only "example" is known, so "exam-" plus "ple" loses its hyphen while
// "self-" plus "contained" keeps it.
int KnowsExample(const char* word) { return std::strcmp(word, "example") == 0 ? 1 : 0; }

// continues and runsOn become the paragraph's ContinuesPrevious and RunsOn.
struct Piece {
  const char* text;
  bool continues;
  bool runsOn;
  float spaceAfter;
};

// A paragraph of one run in a font named after its text's first letter.
void Fill(CContentParagraph& p, const Piece& piece) {
  p.Text = piece.text;
  p.ContinuesPrevious = piece.continues;
  p.RunsOn = piece.runsOn;
  p.SpaceAfter = piece.spaceAfter;
  CFontStyle style;
  // The font name is the text's first character, so each run in a dump shows which paragraph it
  // came from.
  style.PdfName = std::string(piece.text, 1).c_str();
  p.SetSingleRun(&style, 10, 0, kNoColor, 0, 1);
}

class ZoneJoinTest : public ::testing::Test {
 protected:
  RuntimeLocaleScope locale_{"English_United States.1252"};
};

TEST_F(ZoneJoinTest, JoinsOnlyWhatRunsOnIntoAContinuation) {
  // clang-format off
  const struct {
    const char* name;
    Piece a;
    Piece b;
    DictionaryCallback callback;
    bool joined;
    const char* expected;  // a afterwards
  } cases[] = {
      {"after one blank, taking the space after and the run-on of the second",
       {"the column runs", false, true, 0}, {"on here", true, true, 0.5f}, KnowsExample, true, R"~(
paragraph align=left spacing=1,0,0.5 indents=0,0,0 shading=none continues=0 runs-on=1
  text "the column runs on here"
  run 0 size=10 flags=0 colours=000000,none scale=1 font=t
  run 16 size=10 flags=0 colours=000000,none scale=1 font=o
)~"},
      {"a known word loses its hyphen and gets no blank",
       {"an exam-", false, true, 0}, {"ple of", true, false, 0}, KnowsExample, true, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "an example of"
  run 0 size=10 flags=0 colours=000000,none scale=1 font=a
  run 7 size=10 flags=0 colours=000000,none scale=1 font=p
)~"},
      {"an unknown word keeps its hyphen, still without a blank",
       {"a self-", false, true, 0}, {"contained", true, false, 0}, KnowsExample, true, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "a self-contained"
  run 0 size=10 flags=0 colours=000000,none scale=1 font=a
  run 7 size=10 flags=0 colours=000000,none scale=1 font=c
)~"},
      {"without a dictionary the hyphen stays",
       {"an exam-", false, true, 0}, {"ple of", true, false, 0}, nullptr, true, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "an exam-ple of"
  run 0 size=10 flags=0 colours=000000,none scale=1 font=a
  run 8 size=10 flags=0 colours=000000,none scale=1 font=p
)~"},
      {"the first does not run on",
       {"ends here.", false, false, 0}, {"on here", true, false, 0}, KnowsExample, false, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "ends here."
  run 0 size=10 flags=0 colours=000000,none scale=1 font=e
)~"},
      {"the second starts anew",
       {"the column runs", false, true, 0}, {"New start", false, false, 0}, KnowsExample, false, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=1
  text "the column runs"
  run 0 size=10 flags=0 colours=000000,none scale=1 font=t
)~"},
  };
  // clang-format on
  for (const auto& c : cases) {
    CContentParagraph a;
    CContentParagraph b;
    Fill(a, c.a);
    Fill(b, c.b);
    EXPECT_EQ(JoinContinuedParagraphs(&a, &b, c.callback), c.joined) << c.name;
    // Adding 1 to expected skips the raw string's leading line feed.
    EXPECT_EQ(paragraph_dump::Paragraph(a), c.expected + 1) << c.name;
  }
  CContentParagraph p;
  Fill(p, {"the column runs", true, true, 0});
  // A null paragraph on either side is refused and yields false.
  EXPECT_FALSE(JoinContinuedParagraphs(nullptr, &p, KnowsExample));
  EXPECT_FALSE(JoinContinuedParagraphs(&p, nullptr, KnowsExample));
}

// Two zones of one column, as the flowing builder makes them: the first zone's last paragraph runs
// on, the second's first continues it.
TEST_F(ZoneJoinTest, JoinsAColumnSplitAcrossTwoZones) {
  constexpr const char* kStyle = "style 1 F1 2 0 0.5 0 1\n";
  PhraseFixture first(std::string(kStyle) + R"~(
72 700 80 710 text 0 1 10 000000 FFFFFF "1."
90 700 300 710 text 0 1 10 000000 FFFFFF "The first column of text runs"
90 688 300 698 text 0 1 10 000000 FFFFFF "on and on until the"
)~");
  PhraseFixture second(std::string(kStyle) + R"~(
72 400 200 410 text 0 1 10 000000 FFFFFF "second zone takes it up."
72 360 200 370 text 0 1 10 000000 FFFFFF "Another paragraph."
)~");
  COwningItemList a;
  COwningItemList b;
  BuildFlowingParagraphs(first.Elements(), a, nullptr);
  BuildFlowingParagraphs(second.Elements(), b, nullptr);
  // The first fixture gives one paragraph, labelled by its "1." phrase as checked below; the
  // second fixture gives two.
  ASSERT_EQ(a.GetCount(), 1);
  ASSERT_EQ(b.GetCount(), 2);
  auto* last = static_cast<CContentParagraph*>(a.GetTail());
  const auto* next = static_cast<const CContentParagraph*>(b.GetHead());
  ASSERT_TRUE(last->RunsOn);
  ASSERT_TRUE(next->ContinuesPrevious);
  // Saved before the join, to check that the join leaves these properties of the first paragraph
  // unchanged.
  const int alignment = last->Alignment;
  const float firstIndent = last->FirstIndent;
  const float leftIndent = last->LeftIndent;

  // No dictionary is passed; the first zone's text ends in "the" without a hyphen, so none is
  // needed.
  ASSERT_TRUE(JoinContinuedParagraphs(last, next, nullptr));
  EXPECT_EQ(last->Text,
            "The first column of text runs on and on until the second zone takes it up.");
  EXPECT_EQ(last->Label, "1.");
  EXPECT_EQ(last->Alignment, alignment);
  EXPECT_EQ(last->FirstIndent, firstIndent);
  EXPECT_EQ(last->LeftIndent, leftIndent);
  // As in the single-paragraph cases, the joined paragraph takes the second paragraph's space
  // after and run-on state, so RunsOn ends false here.
  EXPECT_GT(next->SpaceAfter, 0);
  EXPECT_EQ(last->SpaceAfter, next->SpaceAfter);
  EXPECT_FALSE(last->RunsOn);
}

}  // namespace
