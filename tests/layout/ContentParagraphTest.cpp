/*
 * Tests CContentParagraph: how EnumRuns cuts the text into styled pieces, how Append joins another
 * paragraph, how the indent and spacing setters clamp, tab stops and the label run, CopyFrom and
 * Clear, and the kinds reported by images, table cells and the base element. Runs are pushed
 * straight into Runs, each one reaching to the next one's start. Enumerate hands a Pieces record
 * to EnumRuns as the first user pointer, so Collect can record every piece the callback sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/ContentParagraph.h"
#include "layout/ContentTable.h"

namespace {

// Only the id matters to these tests, and Collect writes it as a single digit, so ids stay within
// 0 to 9.
CFontStyle Style(int id) {
  CFontStyle style;
  style.Id = id;
  style.PdfName = "F";
  return style;
}

// What EnumRuns reported: per piece the text, and the style's id or '-' without a style.
struct Pieces {
  std::vector<std::string> texts;
  std::string styles;
  // Counts down once per reported piece, and Collect stops the walk when it reaches zero, so the
  // default -1 lets every piece through and 1 stops after the first.
  int stopAfter = -1;
};

// Callback handed to EnumRuns, where a nonzero return asks for more pieces. For a piece without a
// style it also checks that the style is null, the size and scale are zero and the back colour is
// kNoColor.
int Collect(const WCHAR* text, int hasStyle, const CFontStyle* style, float size, std::uint32_t,
            ColorRef, ColorRef backColor, float scale, void* user1, void*) {
  auto* pieces = static_cast<Pieces*>(user1);
  pieces->texts.push_back(CWideString(text).GetNarrowString());
  pieces->styles += hasStyle ? static_cast<char>('0' + style->Id) : '-';
  if (!hasStyle) {
    EXPECT_EQ(style, nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(backColor, kNoColor);
    EXPECT_EQ(scale, 0);
  }
  return --pieces->stopAfter != 0;
}

Pieces Enumerate(const CContentParagraph& paragraph, int stopAfter = -1) {
  Pieces pieces;
  pieces.stopAfter = stopAfter;
  paragraph.EnumRuns(Collect, &pieces, nullptr);
  return pieces;
}

// Appends after the runs already present and never sorts, so callers must add runs in order of
// start.
void AddRun(CContentParagraph& paragraph, int start, int styleId) {
  auto run = std::make_unique<ContentRun>();
  run->Start = start;
  run->Style = Style(styleId);
  paragraph.Runs.push_back(std::move(run));
}

// Each case gives its runs as (start, style id) pairs. Text before the first run comes out as an
// unstyled piece "-", two runs on the same start leave an empty piece between them, and a run
// starting past the text still gives an empty piece. Even no text and no runs yields one empty
// unstyled piece.
TEST(ContentParagraph, EnumRunsReportsEveryPiece) {
  const struct {
    const char* name;
    const char* text;
    std::vector<std::pair<int, int>> runs;  // start, style id
    std::vector<std::string> texts;
    std::string styles;
  } cases[] = {
      {"no runs, no text", "", {}, {""}, "-"},
      {"no runs", "abc", {}, {"abc"}, "-"},
      {"runs", "abcdef", {{0, 1}, {2, 2}, {5, 3}}, {"ab", "cde", "f"}, "123"},
      {"text before the first run", " abc", {{1, 1}}, {" ", "abc"}, "-1"},
      {"empty run", "abc", {{0, 1}, {1, 2}, {1, 3}}, {"a", "", "bc"}, "123"},
      {"start past the text", "ab", {{0, 1}, {5, 2}}, {"ab", ""}, "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CContentParagraph paragraph;
    paragraph.GetText() = c.text;
    for (auto [start, id] : c.runs) AddRun(paragraph, start, id);
    Pieces pieces = Enumerate(paragraph);
    EXPECT_EQ(pieces.texts, c.texts);
    EXPECT_EQ(pieces.styles, c.styles);
  }
  CContentParagraph paragraph;
  paragraph.GetText() = "abcdef";
  AddRun(paragraph, 0, 1);
  AddRun(paragraph, 3, 2);
  // With runs at 0 and 3 and stopAfter 1, Collect returns 0 after "abc", so "def" is never
  // reported.
  EXPECT_EQ(Enumerate(paragraph, 1).texts, std::vector<std::string>{"abc"});
}

// Run 1 of b starts at 1, so after Append it sits at 3 + 1 = 4 in "abcdef", or at 5 in "abc def"
// because the blank adds a character. From b, a takes SpaceAfter and RunsOn, while it keeps its
// own line spacing, empty label and lack of tab stops.
TEST(ContentParagraph, AppendShiftsTheOthersRuns) {
  for (bool withBlank : {true, false}) {
    SCOPED_TRACE(withBlank);
    CContentParagraph a, b;
    a.GetText() = "abc";
    const CFontStyle one = Style(1), two = Style(2);
    a.SetSingleRun(&one, 10, 0, kNoColor, 0, 1);
    a.SetSpacing(1, 0, 0.5f);
    b.GetText() = "def";
    b.SetSingleRun(&two, 12, 0, kNoColor, 0, 1);
    AddRun(b, 1, 3);
    b.SetLabel("1.");
    b.SetSpacing(2, 0.3f, 0.25f);
    b.RunsOn = true;
    b.AddTabStop(1, ALIGN_LEFT, LEADER_NONE);
    a.Append(b, withBlank);
    EXPECT_STREQ(a.Text.GetNarrowString(), withBlank ? "abc def" : "abcdef");
    ASSERT_EQ(a.Runs.size(), 3u);
    EXPECT_EQ(a.Runs[1]->Start, withBlank ? 4 : 3);
    EXPECT_EQ(a.Runs[2]->Start, withBlank ? 5 : 4);
    EXPECT_EQ(a.Runs[1]->Style.Id, 2);
    EXPECT_EQ(a.SpaceAfter, 0.25f);
    EXPECT_TRUE(a.RunsOn);
    EXPECT_EQ(a.LineSpacing, 1);
    EXPECT_TRUE(a.Label.IsEmpty());
    EXPECT_EQ(a.GetTabStopCount(), 0);
    // Changing b's run afterwards leaves a unchanged, so Append stores copies.
    b.Runs[0]->Style.Id = 9;  // the appended runs are copies
    EXPECT_EQ(a.Runs[1]->Style.Id, 2);
  }
}

// Worked rows: a first indent of -2 with a left indent of 0.5 is stored as -0.5, and a negative
// right indent is stored as 0. Line spacing of 0 or -3 becomes 1, and negative space before or
// after becomes 0.
TEST(ContentParagraph, SettersClamp) {
  CContentParagraph p;
  const struct {
    float first, left, right;
    float storedFirst, storedLeft, storedRight;
  } indents[] = {{-2, 0.5f, -1, -0.5f, 0.5f, 0}, {0.25f, 1, 2, 0.25f, 1, 2}, {-1, -1, 0, 1, 0, 0}};
  for (const auto& c : indents) {
    p.SetIndents(c.first, c.left, c.right);
    float first, left, right;
    p.GetIndents(&first, &left, &right);
    EXPECT_EQ(first, c.storedFirst);
    EXPECT_EQ(left, c.storedLeft);
    EXPECT_EQ(right, c.storedRight);
  }
  const struct {
    float spacing, before, after;
    float storedSpacing, storedBefore, storedAfter;
  } spacings[] = {
      {0, -1, 0.2f, 1, 0, 0.2f}, {-3, 0.1f, -0.2f, 1, 0.1f, 0}, {1.5f, 0, 0, 1.5f, 0, 0}};
  for (const auto& c : spacings) {
    p.SetSpacing(c.spacing, c.before, c.after);
    float spacing, before, after;
    p.GetSpacing(&spacing, &before, &after);
    EXPECT_EQ(spacing, c.storedSpacing);
    EXPECT_EQ(before, c.storedBefore);
    EXPECT_EQ(after, c.storedAfter);
  }
}

// Tab stops keep the order in which they were added, not the order of their positions, so index 0
// is the 1.5 stop. GetLabelRun answers 0 until SetLabelRun is called. The label run then holds its
// own copy of the style, and a null style is stored as one with id -1.
TEST(ContentParagraph, TabStopsAndLabelRun) {
  CContentParagraph p;
  p.AddTabStop(1.5f, TAB_DECIMAL, LEADER_DOT);
  p.AddTabStop(0.5f, ALIGN_RIGHT, LEADER_NONE);
  float position;
  int alignment, leader;
  ASSERT_EQ(p.GetTabStop(0, &position, &alignment, &leader), 1);
  EXPECT_EQ(position, 1.5f);
  EXPECT_EQ(alignment, TAB_DECIMAL);
  EXPECT_EQ(leader, LEADER_DOT);
  EXPECT_EQ(p.GetTabStop(2, &position, &alignment, &leader), 0);
  EXPECT_EQ(p.GetTabStop(-1, &position, &alignment, &leader), 0);

  const CFontStyle* style;
  float size, scale;
  ColorRef text, back;
  std::uint32_t flags;
  EXPECT_EQ(p.GetLabelRun(&style, &size, &text, &back, &flags, &scale), 0);
  const CFontStyle bold = Style(4);
  p.SetLabelRun(&bold, 9, 0xFF, 0xFFFFFF, RUN_SUPERSCRIPT, 0.9f);
  ASSERT_EQ(p.GetLabelRun(&style, &size, &text, &back, &flags, &scale), 1);
  EXPECT_EQ(style->Id, 4);
  EXPECT_NE(style, &bold);
  EXPECT_EQ(size, 9);
  EXPECT_EQ(flags, static_cast<std::uint32_t>(RUN_SUPERSCRIPT));
  p.SetLabelRun(nullptr, 8, 0, 0, 0, 1);
  ASSERT_EQ(p.GetLabelRun(&style, &size, &text, &back, &flags, &scale), 1);
  EXPECT_EQ(style->Id, -1);
}

// The tab stop already in copy is gone after CopyFrom, and a later change to the source's run does
// not reach the copy. Clear then puts every field checked here back to its default, including line
// spacing 1 and shading kNoColor, and the kind stays CONTENT_PARAGRAPH.
TEST(ContentParagraph, CopyAndClear) {
  CContentParagraph source;
  source.GetText() = "text";
  source.SetLabel("a)");
  const CFontStyle one = Style(1);
  source.SetLabelRun(&one, 9, 0, kNoColor, 0, 1);
  source.SetSingleRun(&one, 10, 0x0000FF, kNoColor, RUN_FRACTION, 1);
  source.AddTabStop(2, ALIGN_CENTER, LEADER_UNDERLINE);
  source.SetAlignment(ALIGN_JUSTIFY);
  source.SetIndents(0.1f, 0.2f, 0.3f);
  source.SetSpacing(2, 0.1f, 0.2f);
  source.SetShading(0x123456);
  source.SetCharsPerInch(12);
  source.IndentCharsPerInch = 10;
  source.RunsOn = source.ContinuesPrevious = true;

  CContentParagraph copy;
  copy.AddTabStop(9, ALIGN_LEFT, LEADER_NONE);
  copy.CopyFrom(source);
  source.Runs[0]->Size = 1;
  EXPECT_STREQ(copy.Text.GetNarrowString(), "text");
  EXPECT_STREQ(copy.Label.GetNarrowString(), "a)");
  ASSERT_EQ(copy.Runs.size(), 1u);
  EXPECT_EQ(copy.Runs[0]->Size, 10);
  EXPECT_EQ(copy.Runs[0]->Flags, static_cast<std::uint32_t>(RUN_FRACTION));
  ASSERT_TRUE(copy.LabelRun);
  EXPECT_EQ(copy.GetTabStopCount(), 1);
  EXPECT_EQ(copy.GetAlignment(), ALIGN_JUSTIFY);
  EXPECT_EQ(copy.LeftIndent, 0.2f);
  EXPECT_EQ(copy.LineSpacing, 2);
  EXPECT_EQ(copy.GetShading(), 0x123456u);
  EXPECT_EQ(copy.GetCharsPerInch(), 12);
  EXPECT_EQ(copy.IndentCharsPerInch, 10);
  EXPECT_TRUE(copy.RunsOn && copy.ContinuesPrevious);

  copy.Clear();
  EXPECT_TRUE(copy.Text.IsEmpty() && copy.Label.IsEmpty() && copy.Runs.empty() && !copy.LabelRun);
  EXPECT_EQ(copy.GetTabStopCount(), 0);
  EXPECT_EQ(copy.LineSpacing, 1);
  EXPECT_EQ(copy.GetShading(), kNoColor);
  EXPECT_FALSE(copy.RunsOn || copy.ContinuesPrevious);
  EXPECT_EQ(copy.GetKind(), CONTENT_PARAGRAPH);
}

// A table cell reports the paragraph kind even with no table, and a bare CContentElement reports
// 0.
TEST(ContentItems, Kinds) {
  CContentImage image(2, 3);
  EXPECT_EQ(image.GetKind(), CONTENT_IMAGE);
  EXPECT_EQ(image.Image.GetDataSize(), 1u);
  CContentTable* none = nullptr;
  CContentTableCell cell(none, true);
  EXPECT_EQ(cell.GetKind(), CONTENT_PARAGRAPH);
  EXPECT_EQ(CContentElement().GetKind(), 0);
}

}  // namespace
