/*
 * Tests BuildTabAlignedParagraphs, which turns a zone's phrases into one paragraph per text line.
 * It turns horizontal gaps into blanks or TABs with left or right stops, adds empty paragraphs for
 * wide vertical gaps and gives each paragraph a characters-per-inch figure. Build runs it on a
 * PhraseFixture and checks that the zone's element list again holds just its phrases, with no
 * phrase keeping a work record. Check compares Dump's text with an expectation where "$F1" is
 * replaced by kF1. Tab stops print in inches from x = 72, where these fixtures' text starts, so a
 * stop at 112 points prints as 40/72 = 0.5556.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "layout/TabAlignedParagraphs.h"
#include "tests/support/ParagraphDump.h"
#include "tests/support/PhraseFixture.h"
#include "tests/support/Replaced.h"

namespace {

// Width unit 0.5: at size 10 a character is 5 points wide.
constexpr const char* kStyles = R"~(
style 1 F1 2 0 0.5 0 1
style 4 Mono 2 0x10 0.5 0 1
style 5 Zero 2 0 0 0 1
)~";

// The run format most fixtures use.
constexpr const char* kF1 = "size=10 flags=0 colours=000000,none scale=1 font=F1";

// Every paragraph's dump followed by its characters per inch.
std::string Dump(const CItemList& output) {
  std::string out;
  for (ItemPosition pos = output.GetHeadPosition(); pos != nullptr;) {
    const auto* p = static_cast<const CContentParagraph*>(output.GetNext(pos));
    // Each paragraph dump ends in a newline, so the cpi figure lands on a line of its own,
    // indented like the dump's inner lines.
    out += paragraph_dump::Paragraph(*p) + "  cpi " + std::to_string(p->CharsPerInch) + "\n";
  }
  return out;
}

// Keeps the last fixture alive after Build so a test can still look at its phrases; each Build
// replaces it.
class TabAlignedParagraphsTest : public ::testing::Test {
 protected:
  // Builds the fixture's paragraphs into output. The fixture stays for a look at its phrases.
  void Build(const std::string& phrases, COwningItemList& output) {
    fixture_ = std::make_unique<PhraseFixture>(std::string(kStyles) + phrases);
    // The answer is expected to be 1 for every input, including an empty zone.
    EXPECT_EQ(BuildTabAlignedParagraphs(fixture_->Elements(), output), 1);
    // The scratch records are gone; the phrases are all still the zone's.
    EXPECT_EQ(fixture_->Elements().GetCount(), fixture_->PhraseCount());
    for (int i = 0; i < fixture_->PhraseCount(); ++i)
      EXPECT_EQ(fixture_->Phrase(i).WorkRecord, nullptr);
  }

  // "$F1" stands for kF1 in the expectation, which may start on a line of its own.
  void Check(const char* name, const char* phrases, const std::string& expected) {
    SCOPED_TRACE(name);
    COwningItemList output;
    Build(phrases, output);
    const std::string want = Replaced(expected, "$F1", kF1);
    // The expectations are raw strings that open with a newline; dropping it lets them be laid out
    // one dump line per source line.
    EXPECT_EQ(Dump(output), want.substr(want.starts_with('\n') ? 1 : 0));
  }

  std::unique_ptr<PhraseFixture> fixture_;
};

// An empty zone gives no paragraphs, though the builder still answers 1.
TEST_F(TabAlignedParagraphsTest, NothingToBuild) {
  COwningItemList output;
  Build("", output);
  EXPECT_TRUE(output.IsEmpty());
}

// At size 10 with width unit 0.5 a character is 5 points wide. The 3-point gap between "Hello" and
// "world" becomes one blank, and the 20-point gap after "Name" becomes a TAB whose stop at 112
// prints as 0.5556. The prices all end at 200, so their stop is 128/72 = 1.778 right. With units
// behind them, the units' right edge at 213 gives 1.958 right, and each price's start gives a left
// stop, such as 108/72 = 1.5 for the one at 180. The form values start at 150, 151.5 and 149, and
// all get 78/72 = 1.083.
TEST_F(TabAlignedParagraphsTest, LinesKeepTheirColumns) {
  const struct {
    const char* name;
    const char* phrases;
    const char* expected;
  } cases[] = {
      {"a word space is one blank, and no estimate leaves characters per inch unset", R"~(
72 700 97 710 text 0 1 10 000000 FFFFFF "Hello"
100 700 125 710 text 0 1 10 000000 FFFFFF "world"
)~",
       R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Hello world"
  run 0 $F1
  cpi 0
)~"},
      {"a gap of 20 points is a TAB to a left stop", R"~(
72 700 92 710 text 0 1 10 000000 FFFFFF "Name"
112 700 137 710 text 0 1 10 000000 FFFFFF "Value"
)~",
       R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Name\tValue"
  run 0 $F1
  tab 0.5556 left none
  cpi 14
)~"},
      {"a price column ends at a right stop", R"~(
72 700 102 710 text 0 1 10 000000 FFFFFF "Apples"
180 700 200 710 text 0 1 10 000000 FFFFFF "1.50"
72 688 97 698 text 0 1 10 000000 FFFFFF "Pears"
175 688 200 698 text 0 1 10 000000 FFFFFF "12.25"
72 676 97 686 text 0 1 10 000000 FFFFFF "Plums"
170 676 200 686 text 0 1 10 000000 FFFFFF "103.75"
)~",
       R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Apples\t1.50"
  run 0 $F1
  tab 1.778 right none
  cpi 14
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Pears\t12.25"
  run 0 $F1
  tab 1.778 right none
  cpi 14
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Plums\t103.75"
  run 0 $F1
  tab 1.778 right none
  cpi 14
)~"},
      {"a longer price column keeps its right stop, though two of its prices also start together",
       R"~(
72 700 102 710 text 0 1 10 000000 FFFFFF "Apples"
180 700 200 710 text 0 1 10 000000 FFFFFF "1.50"
72 688 97 698 text 0 1 10 000000 FFFFFF "Pears"
175 688 200 698 text 0 1 10 000000 FFFFFF "12.25"
72 676 97 686 text 0 1 10 000000 FFFFFF "Plums"
180 676 200 686 text 0 1 10 000000 FFFFFF "3.00"
72 664 92 674 text 0 1 10 000000 FFFFFF "Figs"
170 664 200 674 text 0 1 10 000000 FFFFFF "103.75"
72 652 97 662 text 0 1 10 000000 FFFFFF "Limes"
165 652 200 662 text 0 1 10 000000 FFFFFF "1234.50"
)~",
       R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Apples\t1.50"
  run 0 $F1
  tab 1.778 right none
  cpi 14
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Pears\t12.25"
  run 0 $F1
  tab 1.778 right none
  cpi 14
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Plums\t3.00"
  run 0 $F1
  tab 1.778 right none
  cpi 14
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Figs\t103.75"
  run 0 $F1
  tab 1.778 right none
  cpi 14
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Limes\t1234.50"
  run 0 $F1
  tab 1.778 right none
  cpi 14
)~"},
      {"a unit close behind the prices takes the right stop; the prices get left ones", R"~(
72 700 102 710 text 0 1 10 000000 FFFFFF "Apples"
180 700 200 710 text 0 1 10 000000 FFFFFF "1.50"
203 700 213 710 text 0 1 10 000000 FFFFFF "kg"
72 688 97 698 text 0 1 10 000000 FFFFFF "Pears"
175 688 200 698 text 0 1 10 000000 FFFFFF "12.25"
203 688 213 698 text 0 1 10 000000 FFFFFF "kg"
72 676 97 686 text 0 1 10 000000 FFFFFF "Plums"
170 676 200 686 text 0 1 10 000000 FFFFFF "103.75"
203 676 213 686 text 0 1 10 000000 FFFFFF "kg"
)~",
       R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Apples\t1.50\tkg"
  run 0 $F1
  tab 1.5 left none
  tab 1.958 right none
  cpi 15
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Pears\t12.25\tkg"
  run 0 $F1
  tab 1.431 left none
  tab 1.958 right none
  cpi 15
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Plums\t103.75\tkg"
  run 0 $F1
  tab 1.361 left none
  tab 1.958 right none
  cpi 15
)~"},
      {"a two-column form: the values snap to the first one's left side", R"~(
72 700 97 710 text 0 1 10 000000 FFFFFF "Name:"
150 700 175 710 text 0 1 10 000000 FFFFFF "Alice"
72 688 92 698 text 0 1 10 000000 FFFFFF "Age:"
151.5 688 166.5 698 text 0 1 10 000000 FFFFFF "Bob"
72 676 97 686 text 0 1 10 000000 FFFFFF "City:"
149 676 169 686 text 0 1 10 000000 FFFFFF "Oslo"
)~",
       R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Name:\tAlice"
  run 0 $F1
  tab 1.083 left none
  cpi 14
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Age:\tBob"
  run 0 $F1
  tab 1.083 left none
  cpi 14
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "City:\tOslo"
  run 0 $F1
  tab 1.083 left none
  cpi 14
)~"},
      {"indents: a TAB for 30 points, one fixed-pitch blank for 5; the indent gives the estimate",
       R"~(
72 700 97 710 text 0 1 10 000000 FFFFFF "First"
102 688 142 698 text 0 1 10 000000 FFFFFF "Indented"
77 676 102 686 text 0 4 10 000000 FFFFFF "fixed"
)~",
       R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "First"
  run 0 $F1
  cpi 14
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "\tIndented"
  run 0 $F1
  tab 0.4167 left none
  cpi 14
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text " fixed"
  run 0 size=10 flags=0 colours=000000,none scale=1 font=Mono
  cpi 14
)~"},
      {"overlapping phrases take back a blank, or need one", R"~(
72 700 92 710 text 0 1 10 000000 FFFFFF "abc "
89 700 104 710 text 0 1 10 000000 FFFFFF "def"
72 688 87 698 text 0 1 10 000000 FFFFFF "ghi"
84 688 99 698 text 0 1 10 000000 FFFFFF "jkl"
)~",
       R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "abcdef"
  run 0 $F1
  cpi 0
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "ghi jkl"
  run 0 $F1
  cpi 0
)~"},
      {"a gap of 3.2 line heights is two empty lines in the format above them", R"~(
72 700 97 710 text 0 1 10 0000FF FFFFFF "Title"
72 658 97 668 text 0 1 10 000000 FFFFFF "Body."
)~",
       R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Title"
  run 0 size=10 flags=0 colours=0000FF,none scale=1 font=F1
  cpi 0
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text ""
  run 0 $F1
  cpi 0
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text ""
  run 0 $F1
  cpi 0
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Body."
  run 0 $F1
  cpi 0
)~"},
      {"a raised run before a TAB, and a line shaded as a whole", R"~(
72 700 92 710 text 0 1 10 000000 FFFFFF "Note"
92 705 97 712 text 0x2 1 7 000000 FFFFFF "1"
150 700 175 710 text 0 1 10 000000 FFFFFF "Value"
72 688 92 698 text 0 1 10 000000 00FFFF "Cell"
)~",
       R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Note1\tValue"
  run 0 $F1
  run 4 size=7 flags=2 colours=000000,none scale=1 font=F1
  run 5 size=7 flags=0 colours=000000,none scale=1 font=F1
  run 6 $F1
  tab 1.083 left none
  cpi 18
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=00FFFF continues=0 runs-on=0
  text "Cell"
  run 0 $F1
  cpi 18
)~"},
  };
  // The 30-point indent of "Indented" becomes a TAB at 30/72 = 0.4167, and the 5-point Mono indent
  // becomes one blank. A 3-point overlap drops the trailing blank of "abc " but makes "ghi" and
  // "jkl" need one. Title and body are 32 points apart, 3.2 times the height of 10. The raised "1"
  // has its own run, and the TAB after it another size-7 run without flag 2. White backgrounds
  // dump as none, while a line shaded 00FFFF as a whole puts that colour on its paragraph.
  for (const auto& c : cases) Check(c.name, c.phrases, c.expected);
}

// Tiny text and fonts without widths give no estimate that a writer would expand into megabytes of
// blanks.
TEST_F(TabAlignedParagraphsTest, EstimatesAndBlanksStayBounded) {
  // blanks holds the 25 blanks expected between "a" and "b", which sit 1 point apart. The prices
  // still get the right stop 1.778, and the figure is expected to be 99.
  const std::string blanks(25, ' ');
  Check("text a hundredth of a point high", R"~(
72 700 72.025 700.01 text 0 1 0.01 000000 FFFFFF "Total"
199.975 700 200 700.01 text 0 1 0.01 000000 FFFFFF "12.50"
72 699.98 72.015 699.99 text 0 1 0.01 000000 FFFFFF "Tax"
199.98 699.98 200 699.99 text 0 1 0.01 000000 FFFFFF "1.25"
72 699.9 72.005 699.91 text 0 1 0.01 000000 FFFFFF "a"
73.005 699.9 73.01 699.91 text 0 1 0.01 000000 FFFFFF "b"
)~",
        (R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Total\t12.50"
  run 0 size=0.01 flags=0 colours=000000,none scale=1 font=F1
  tab 1.778 right none
  cpi 99
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "Tax\t1.25"
  run 0 size=0.01 flags=0 colours=000000,none scale=1 font=F1
  tab 1.778 right none
  cpi 99
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "a)~" +
         blanks + R"~(b"
  run 0 size=0.01 flags=0 colours=000000,none scale=1 font=F1
  cpi 99
)~"));
  // With no widths the stop at 100 still prints as 28/72 = 0.3889. "y" and "z" touch, so no blank
  // comes between them, and the figure is expected to be 2.
  Check("a font without widths at size 0", R"~(
72 700 80 710 text 0 5 0 000000 FFFFFF "x"
100 700 110 710 text 0 5 0 000000 FFFFFF "y"
110 700 120 710 text 0 5 0 000000 FFFFFF "z"
)~",
        R"~(
paragraph align=left spacing=1,0,0 indents=0,0,0 shading=none continues=0 runs-on=0
  text "x\tyz"
  run 0 size=0 flags=0 colours=000000,none scale=1 font=Zero
  tab 0.3889 left none
  cpi 2
)~");
}

TEST_F(TabAlignedParagraphsTest, BlankLinesStayBounded) {
  const struct {
    const char* name;
    const char* phrases;
    int paragraphs;
  } cases[] = {
      // 400 points below a rule half a point high: 533 blank lines by the rule's height, but the
      // zone is
      // only 42 of its text lines high.
      {"a thin rule above a wide gap", R"~(
72 700 300 700.5 underscore 0 1 10 000000 FFFFFF "_"
72 290 97 300 text 0 1 10 000000 FFFFFF "Total"
72 278 97 288 text 0 1 10 000000 FFFFFF "Sum"
)~",
       1 + 42 + 2},
      {"a line without height", R"~(
72 500 97 500 text 0 1 10 000000 FFFFFF "flat"
72 390 97 400 text 0 1 10 000000 FFFFFF "Text"
)~",
       2},
  };
  // A line of zero height above a 100-point gap yields no empty paragraphs, only its own and the
  // text line's.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COwningItemList output;
    Build(c.phrases, output);
    EXPECT_EQ(output.GetCount(), c.paragraphs);
  }
}

}  // namespace
