/*
 * Tests BuildFlowingParagraphs, which turns positioned text phrases into paragraphs. PhraseFixture
 * parses kStyles plus a case's phrase lines into elements, the builder fills an owning list, and
 * DumpParagraphs writes each paragraph's settings, label, text, runs and tabs as lines to compare
 * with the expectation. Build also checks that the builder leaves the phrase count, the marks and
 * the work records as they were. Cases cover joining lines, splitting and aligning paragraphs,
 * joining hyphens through a dictionary callback, list labels, tabs and blanks from gaps, runs and
 * shading.
 */
#include <gtest/gtest.h>

#include <string>

#include "layout/FlowingParagraphs.h"
#include "tests/support/GeneratedDictionary.h"
#include "tests/support/ParagraphDump.h"
#include "tests/support/PhraseFixture.h"
#include "tests/support/Replaced.h"
#include "tests/support/RuntimeLocaleScope.h"

namespace {

// Width unit 0.5: at size 10 a character is 5 points wide.
constexpr const char* kStyles = R"~(
style 1 F1 2 0 0.5 0 1
style 2 F2 2 0x1 0.5 0 1
style 3 F1 2 0 0.5 0 1
style 4 Mono 2 0x10 0.6 0 1
style 5 Zero 2 0 0 0 1
style 6 Inf 2 0 inf 0 1
)~";

// The run format most fixtures use.
constexpr const char* kF1 = "size=10 flags=0 colours=000000,none scale=1 font=F1";

// A null callback means no dictionary is asked, and every hyphen then stays.
struct FlowCase {
  const char* name;
  const char* phrases;
  DictionaryCallback callback;
  const char* expected;
};

class FlowingParagraphsTest : public ::testing::Test {
 protected:
  // The expectation may start on a line of its own.
  void Check(const FlowCase& c) {
    const std::string expected = Replaced(c.expected, "$F1", kF1);
    // Expectations open with R"~( followed by a line break, so that leading newline is skipped.
    EXPECT_EQ(Build(c.phrases, c.callback), expected.substr(expected.starts_with('\n') ? 1 : 0))
        << c.name;
  }

  // Builds the fixture's paragraphs and answers their dump, "$F1" standing for kF1 in the
  // expectation.
  std::string Build(const std::string& phrases, DictionaryCallback callback) {
    PhraseFixture fixture(std::string(kStyles) + phrases);
    COwningItemList output;
    // The builder answers 1 for every case here, the empty input included.
    EXPECT_EQ(BuildFlowingParagraphs(fixture.Elements(), output, callback), 1);
    // The phrases belong to the zone: the builder leaves them as they were.
    EXPECT_EQ(fixture.Elements().GetCount(), fixture.PhraseCount());
    for (int i = 0; i < fixture.PhraseCount(); ++i) {
      EXPECT_EQ(fixture.Phrase(i).Mark, MARK_NORMAL);
      EXPECT_EQ(fixture.Phrase(i).WorkRecord, nullptr);
    }
    return DumpParagraphs(output);
  }

  // Constructed before each test body and held until it ends, so every case runs under code page
  // 1252.
  RuntimeLocaleScope locale_{"English_United States.1252"};
};

// Neither an empty input nor phrases holding only a blank, a no-break space and an ideographic
// space yield a paragraph.
TEST_F(FlowingParagraphsTest, NothingToBuild) {
  EXPECT_EQ(Build("", LookupGeneratedWord), "");
  EXPECT_EQ(Build(R"~(
72 700 100 710 space 0 1 10 000000 FFFFFF " "
72 688 100 698 text 0 1 10 000000 FFFFFF "\u00A0\u3000"
)~",
                  LookupGeneratedWord),
            "");
}

// The first and third numbers of a phrase are its left and right edges: "Hello" ends at 102 and
// "world." starts at 105, so they join with one blank. The trailing blank of "three four " is not
// doubled where lines join, and lines flagged 0x40 join with no blank at all. On the wide page the
// second line starts 72 points further in and gets a left indent of 1, so indents are given in
// inches.
TEST_F(FlowingParagraphsTest, LinesAndParagraphs) {
  const FlowCase cases[] = {
      {"one line", R"~(
72 700 102 710 text 0 1 10 000000 FFFFFF "Hello"
105 700 135 710 text 0 1 10 000000 FFFFFF "world."
)~",
       nullptr, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Hello world."
  run 0 $F1
)~"},
      {"lines joined by one blank, open at both ends", R"~(
72 700 300 710 text 0 1 10 000000 FFFFFF "one two"
72 688 300 698 text 0 1 10 000000 FFFFFF "three four "
72 676 300 686 text 0 1 10 000000 FFFFFF "five six"
)~",
       nullptr, R"~(
paragraph align=justify spacing=1,0,0 indents=0,0,2.833 shading=none continues=1 runs-on=1
  text "one two three four five six"
  run 0 $F1
)~"},
      {"East Asian lines join without a blank", R"~(
72 700 300 710 text 0x40 1 10 000000 FFFFFF "\u6F22\u5B57"
72 688 150 698 text 0x40 1 10 000000 FFFFFF "\u6587\u5B57"
)~",
       nullptr, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,2.833 shading=none continues=0 runs-on=0
  text "\u6F22\u5B57\u6587\u5B57"
  run 0 size=10 flags=64 colours=000000,none scale=1 font=F1
)~"},
      {"two lines 1.5 apart are split", R"~(
72 700 300 710 text 0 1 10 000000 FFFFFF "Alpha beta"
72 675 300 685 text 0 1 10 000000 FFFFFF "Gamma delta"
)~",
       nullptr, R"~(
paragraph align=left spacing=1,0,0.125 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Alpha beta"
  run 0 $F1
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=1
  text "Gamma delta"
  run 0 $F1
)~"},
      {"three lines 1.5 apart stay one paragraph", R"~(
72 700 300 710 text 0 1 10 000000 FFFFFF "Alpha beta"
72 675 300 685 text 0 1 10 000000 FFFFFF "gamma delta"
72 650 300 660 text 0 1 10 000000 FFFFFF "epsilon."
)~",
       nullptr, R"~(
paragraph align=justify spacing=1.5,0,0 indents=0,0,2.833 shading=none continues=0 runs-on=0
  text "Alpha beta gamma delta epsilon."
  run 0 $F1
)~"},
      {"a heading before body text", R"~(
72 700 200 714 text 0 2 14 000000 FFFFFF "Introduction"
72 680 300 690 text 0 1 10 000000 FFFFFF "This is the body text of the"
72 668 250 678 text 0 1 10 000000 FFFFFF "section."
)~",
       nullptr, R"~(
paragraph align=left spacing=1,0,0.05556 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Introduction"
  run 0 size=14 flags=0 colours=000000,none scale=1 font=F2
paragraph align=left spacing=1,0,0 indents=0,0,2.833 shading=none continues=0 runs-on=0
  text "This is the body text of the section."
  run 0 $F1
)~"},
      {"centred lines", R"~(
100 700 272 710 text 0 1 10 000000 FFFFFF "centred lines of text"
120 688 252 698 text 0 1 10 000000 FFFFFF "go on and on"
140 676 232 686 text 0 1 10 000000 FFFFFF "until done"
)~",
       nullptr, R"~(
paragraph align=center spacing=1,0,0 indents=0,0,3.611 shading=none continues=1 runs-on=0
  text "centred lines of text go on and on until done"
  run 0 $F1
)~"},
      {"right-aligned lines", R"~(
100 700 300 710 text 0 1 10 000000 FFFFFF "right aligned text"
150 688 300 698 text 0 1 10 000000 FFFFFF "goes on here"
200 676 300 686 text 0 1 10 000000 FFFFFF "and ends."
)~",
       nullptr, R"~(
paragraph align=right spacing=1,0,0 indents=0,0,3.222 shading=none continues=1 runs-on=0
  text "right aligned text goes on here and ends."
  run 0 $F1
)~"},
      {"a page wider than 9999 points", R"~(
10072 700 10300 710 text 0 1 10 000000 FFFFFF "Wide page text."
10144 680 10300 690 text 0 1 10 000000 FFFFFF "Indented one."
)~",
       nullptr, R"~(
paragraph align=left spacing=1,0,0.05556 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Wide page text."
  run 0 $F1
paragraph align=left spacing=1,0,0 indents=0,1,0 shading=none continues=0 runs-on=0
  text "Indented one."
  run 0 $F1
)~"},
  };
  for (const FlowCase& c : cases) Check(c);
}

// With LookupGeneratedWord, "exam-" at a line end joins "ple" into "example", while "self-" keeps
// its hyphen before "contained". Without a dictionary the hyphen stays, but the join still adds no
// blank. U+2010 ends a line like an ASCII hyphen.
TEST_F(FlowingParagraphsTest, HyphensAtLineEnds) {
  constexpr const char* kColumn = R"~(
72 700 300 710 text 0 1 10 000000 FFFFFF "The quick brown exam-"
72 688 300 698 text 0 1 10 000000 FFFFFF "ple of a self-"
72 676 200 686 text 0 1 10 000000 FFFFFF "contained word."
)~";
  const FlowCase cases[] = {
      {"a broken dictionary word is joined, a compound keeps its hyphen", kColumn,
       LookupGeneratedWord,
       R"~(
paragraph align=justify spacing=1,0,0 indents=0,0,2.833 shading=none continues=0 runs-on=0
  text "The quick brown example of a self-contained word."
  run 0 $F1
)~"},
      {"without a dictionary every hyphen stays", kColumn, nullptr,
       R"~(
paragraph align=justify spacing=1,0,0 indents=0,0,2.833 shading=none continues=0 runs-on=0
  text "The quick brown exam-ple of a self-contained word."
  run 0 $F1
)~"},
      {"a dash outside code page 1252", R"~(
72 700 300 710 text 0 1 10 000000 FFFFFF "Hyphen\u2010"
72 688 200 698 text 0 1 10 000000 FFFFFF "ation rules."
)~",
       LookupGeneratedWord, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,2.833 shading=none continues=0 runs-on=0
  text "Hyphenation rules."
  run 0 $F1
)~"},
  };
  for (const FlowCase& c : cases) Check(c);
}

// The label "1." at 72 with its text at 90 gives indents of -0.25 and 0.25, because 18 points are
// 0.25 inch and the first line hangs back by the same amount to the margin. The second label keeps
// its own font, F2, on the label run. A next line that returns to 72 keeps "1." inside the text,
// and "a)" stays text as well.
TEST_F(FlowingParagraphsTest, ListLabels) {
  const FlowCase cases[] = {
      {"numbered items with hanging indents", R"~(
72 700 80 710 text 0 1 10 000000 FFFFFF "1."
90 700 300 710 text 0 1 10 000000 FFFFFF "First item text"
90 688 200 698 text 0 1 10 000000 FFFFFF "continues here."
72 670 80 680 text 0 2 10 000000 FFFFFF "2."
90 670 300 680 text 0 1 10 000000 FFFFFF "Second item."
)~",
       nullptr, R"~(
paragraph align=left spacing=1,0,0.02778 indents=-0.25,0.25,2.833 shading=none continues=0 runs-on=0
  label "1." $F1
  text "First item text continues here."
  run 0 $F1
paragraph align=left spacing=1,0,0 indents=-0.25,0.25,0 shading=none continues=0 runs-on=0
  label "2." size=10 flags=0 colours=000000,none scale=1 font=F2
  text "Second item."
  run 0 $F1
)~"},
      {"a labelled paragraph of two lines 1.5 apart is not split", R"~(
72 700 80 710 text 0 1 10 000000 FFFFFF "1."
90 700 300 710 text 0 1 10 000000 FFFFFF "First item text"
90 675 200 685 text 0 1 10 000000 FFFFFF "continues here."
)~",
       nullptr, R"~(
paragraph align=left spacing=1.5,0,0 indents=-0.25,0.25,2.833 shading=none continues=0 runs-on=0
  label "1." $F1
  text "First item text continues here."
  run 0 $F1
)~"},
      {"a label whose next line returns to the margin stays in the text", R"~(
72 700 80 710 text 0 1 10 000000 FFFFFF "1."
90 700 300 710 text 0 1 10 000000 FFFFFF "Item text that wraps"
72 688 200 698 text 0 1 10 000000 FFFFFF "back to the margin"
)~",
       nullptr, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,2.833 shading=none continues=0 runs-on=0
  text "1. Item text that wraps back to the margin"
  run 0 $F1
)~"},
      {"a letter is no label", R"~(
72 700 80 710 text 0 1 10 000000 FFFFFF "a)"
90 700 110 710 text 0 1 10 000000 FFFFFF "Item"
)~",
       nullptr, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=1 runs-on=1
  text "a) Item"
  run 0 $F1
)~"},
  };
  for (const FlowCase& c : cases) Check(c);
}

// A gap of 118 - 100 = 18 points becomes a TAB whose stop is (118 - 72) / 72 = 0.6389 inch, while
// a gap of 17.9 points gives a blank. In the superscript case the stop is (130 - 72) / 72 =
// 0.8056. The TAB at index 5 gets its own run at size 6 without the superscript flag 2, and F1
// resumes at 6.
TEST_F(FlowingParagraphsTest, RunsTabsAndBlanksWithinALine) {
  // With style 1 a character is 5 points wide: a 1-point gap adds nothing and a 2.5-point gap adds
  // a blank. The mono style, 6 points a character, joins at a 2-point gap and adds a blank at 3.
  // Styles 1 and 3 are defined alike, so "same" starts no run, and F2 starts at 11, the length of
  // "plain same ". A background shared by every phrase becomes the paragraph's shading, and the
  // blue text colour starts a run at 7.
  const FlowCase cases[] = {
      {"a gap of 18 points is a TAB with its stop", R"~(
72 700 100 710 text 0 1 10 000000 FFFFFF "Name"
118 700 150 710 text 0 1 10 000000 FFFFFF "Value"
)~",
       nullptr, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=1
  text "Name\tValue"
  run 0 $F1
  tab 0.6389 left none
)~"},
      {"a gap just short of 18 points is a blank", R"~(
72 700 100 710 text 0 1 10 000000 FFFFFF "Name"
117.9 700 150 710 text 0 1 10 000000 FFFFFF "Value"
)~",
       nullptr, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=1
  text "Name Value"
  run 0 $F1
)~"},
      {"a TAB after a superscript is not raised", R"~(
72 700 100 710 text 0 1 10 000000 FFFFFF "E=mc"
100 705 104 711 text 2 1 6 000000 FFFFFF "2"
130 700 160 710 text 0 1 10 000000 FFFFFF "Next"
)~",
       nullptr, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=1
  text "E=mc2\tNext"
  run 0 $F1
  run 4 size=6 flags=2 colours=000000,none scale=1 font=F1
  run 5 size=6 flags=0 colours=000000,none scale=1 font=F1
  run 6 $F1
  tab 0.8056 left none
)~"},
      {"blanks from gaps and overlaps, in half character widths", R"~(
72 700 100 710 text 0 1 10 000000 FFFFFF "abc "
95 700 120 710 text 0 1 10 000000 FFFFFF "def"
120 700 140 710 text 0 1 10 000000 FFFFFF "ghi"
141 700 160 710 text 0 1 10 000000 FFFFFF "jkl"
162.5 700 180 710 text 0 1 10 000000 FFFFFF "mno"
177 700 190 710 text 0 1 10 000000 FFFFFF "pqr"
)~",
       nullptr, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=1 runs-on=1
  text "abcdefghijkl mno pqr"
  run 0 $F1
)~"},
      {"fixed pitch measures in whole character widths", R"~(
72 700 84 710 text 0 4 10 000000 FFFFFF "ab"
86 700 98 710 text 0 4 10 000000 FFFFFF "cd"
101 700 113 710 text 0 4 10 000000 FFFFFF "ef"
)~",
       nullptr, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=1 runs-on=1
  text "abcd ef"
  run 0 size=10 flags=0 colours=000000,none scale=1 font=Mono
)~"},
      {"a new run where the format changes, none between equal styles", R"~(
72 700 100 710 text 0 1 10 000000 FFFFFF "plain"
105 700 130 710 text 0 3 10 000000 FFFFFF "same"
135 700 160 710 text 0 2 10 000000 FFFFFF "bold"
)~",
       nullptr, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=1 runs-on=1
  text "plain same bold"
  run 0 $F1
  run 11 size=10 flags=0 colours=000000,none scale=1 font=F2
)~"},
      {"a background shared by every phrase becomes the shading", R"~(
72 700 100 710 text 0 1 10 000000 00FFFF "Shaded"
105 700 135 710 text 0 1 10 0000FF 00FFFF "text"
)~",
       nullptr, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=00FFFF continues=0 runs-on=1
  text "Shaded text"
  run 0 $F1
  run 7 size=10 flags=0 colours=0000FF,none scale=1 font=F1
)~"},
      {"mixed backgrounds stay on the runs", R"~(
72 700 100 710 text 0 1 10 000000 00FFFF "Shaded"
105 700 135 710 text 0 1 10 000000 FFFFFF "text"
)~",
       nullptr, R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=1
  text "Shaded text"
  run 0 size=10 flags=0 colours=000000,00FFFF scale=1 font=F1
  run 7 $F1
)~"},
  };
  for (const FlowCase& c : cases) Check(c);
}

TEST_F(FlowingParagraphsTest, FontsWithoutAWidthAreHalfTheirSizeWide) {
  // Taken as 0 wide, the 10 points the second line stops short would end the paragraph; taken as
  // infinitely wide, the 5 points between the first line's phrases would be no gap. At 5 points
  // wide neither happens.
  for (const char* style : {"5", "6"}) {
    // Each " S " becomes the style id, either 5 (font Zero) or 6 (font Inf).
    const std::string phrases = Replaced(R"~(
72 700 150 710 text 0 S 10 000000 FFFFFF "first line"
155 700 300 710 text 0 S 10 000000 FFFFFF "text"
72 688 290 698 text 0 S 10 000000 FFFFFF "Ends here."
72 676 250 686 text 0 S 10 000000 FFFFFF "Next starts"
)~",
                                         " S ", std::string(" ") + style + " ");
    const std::string font = style == std::string("5") ? "Zero" : "Inf";
    EXPECT_EQ(
        Build(phrases, nullptr),
        "paragraph align=left spacing=1,0,0 indents=0,0,2.833 shading=none continues=1 runs-on=0\n"
        "  text \"first line text Ends here. Next starts\"\n"
        "  run 0 size=10 flags=0 colours=000000,none scale=1 font=" +
            font + "\n")
        << font;
  }
}

}  // namespace
