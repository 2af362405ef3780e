/*
 * Holds a paragraph's text with its formatting: style runs that each start at a text offset and
 * reach to the next run's start, an optional run for the label, tab stops, indents and spacing.
 * The setters bound their values, CopyFrom and Append deep-copy runs, and EnumRuns hands the text
 * to a callback piece by piece with each piece's formatting.
 */
#include "layout/ContentParagraph.h"

#include <algorithm>

namespace {

std::unique_ptr<ContentRun> MakeRun(int start, const CFontStyle* style, float size,
                                    ColorRef textColor, ColorRef backColor, std::uint32_t flags,
                                    float scale) {
  auto run = std::make_unique<ContentRun>();
  run->Start = start;
  run->Size = size;
  run->TextColor = textColor;
  run->BackColor = backColor;
  run->Flags = flags;
  run->Scale = scale;
  if (style != nullptr) run->Style.CopyFrom(*style);
  return run;
}

}  // namespace

void CContentParagraph::SetLabelRun(const CFontStyle* style, float size, ColorRef textColor,
                                    ColorRef backColor, std::uint32_t flags, float scale) {
  LabelRun = MakeRun(0, style, size, textColor, backColor, flags, scale);
}

int CContentParagraph::GetLabelRun(const CFontStyle** style, float* size, ColorRef* textColor,
                                   ColorRef* backColor, std::uint32_t* flags, float* scale) const {
  // Without a label run the outputs are left untouched. Otherwise style points into this paragraph
  // and is valid only while the label run lives.
  if (!LabelRun) return 0;
  *style = &LabelRun->Style;
  *size = LabelRun->Size;
  *textColor = LabelRun->TextColor;
  *backColor = LabelRun->BackColor;
  *flags = LabelRun->Flags;
  *scale = LabelRun->Scale;
  return 1;
}

void CContentParagraph::SetSingleRun(const CFontStyle* style, float size, ColorRef textColor,
                                     ColorRef backColor, std::uint32_t flags, float scale) {
  // Every earlier run is dropped, so the whole text takes one style from offset 0.
  Runs.clear();
  Runs.push_back(MakeRun(0, style, size, textColor, backColor, flags, scale));
}

int CContentParagraph::GetTabStop(int index, float* position, int* alignment, int* leader) const {
  if (index < 0 || index >= GetTabStopCount()) return 0;
  *position = TabStops[index].Position;
  *alignment = TabStops[index].Alignment;
  *leader = TabStops[index].Leader;
  return 1;
}

void CContentParagraph::SetIndents(float first, float left, float right) {
  // Negative indents become 0, and the first-line indent reaches left of the margin no further
  // than the left indent: first -0.5 with left 0.25 gives -0.25.
  FirstIndent = std::max(first, -left);
  LeftIndent = std::max(left, 0.0f);
  RightIndent = std::max(right, 0.0f);
}

void CContentParagraph::GetIndents(float* first, float* left, float* right) const {
  *first = FirstIndent;
  *left = LeftIndent;
  *right = RightIndent;
}

void CContentParagraph::SetSpacing(float lineSpacing, float before, float after) {
  // A zero or negative line spacing falls back to 1.0.
  LineSpacing = lineSpacing > 0 ? lineSpacing : 1.0f;
  SpaceBefore = std::max(before, 0.0f);
  SpaceAfter = std::max(after, 0.0f);
}

void CContentParagraph::GetSpacing(float* lineSpacing, float* before, float* after) const {
  *lineSpacing = LineSpacing;
  *before = SpaceBefore;
  *after = SpaceAfter;
}

void CContentParagraph::Clear() {
  IndentCharsPerInch = 0;
  RunsOn = false;
  ContinuesPrevious = false;
  Text.Empty();
  Label.Empty();
  Alignment = ALIGN_LEFT;
  FirstIndent = LeftIndent = RightIndent = 0;
  LineSpacing = 1.0f;
  SpaceBefore = SpaceAfter = 0;
  Shading = kNoColor;
  LabelRun.reset();
  Runs.clear();
  TabStops.clear();
  CharsPerInch = 0;
}

void CContentParagraph::CopyFrom(const CContentParagraph& other) {
  // Copying onto itself would clear the source first, hence the early return. Runs are cloned, so
  // the two paragraphs share none.
  if (&other == this) return;
  Clear();
  Text = other.Text;
  Label = other.Label;
  Alignment = other.Alignment;
  FirstIndent = other.FirstIndent;
  LeftIndent = other.LeftIndent;
  RightIndent = other.RightIndent;
  LineSpacing = other.LineSpacing;
  SpaceBefore = other.SpaceBefore;
  SpaceAfter = other.SpaceAfter;
  Shading = other.Shading;
  CharsPerInch = other.CharsPerInch;
  IndentCharsPerInch = other.IndentCharsPerInch;
  RunsOn = other.RunsOn;
  ContinuesPrevious = other.ContinuesPrevious;
  if (other.LabelRun) LabelRun = std::make_unique<ContentRun>(*other.LabelRun);
  for (const auto& run : other.Runs) Runs.push_back(std::make_unique<ContentRun>(*run));
  TabStops = other.TabStops;
}

void CContentParagraph::Append(const CContentParagraph& other, bool withBlank) {
  // Appended runs are shifted by the length after the blank: "ab" plus a blank plus other puts a
  // run at 0 in other at offset 3.
  if (withBlank) Text += u' ';
  int offset = Text.GetLength();
  // Taken before appending, so that a paragraph appended to itself doubles once.
  CWideString otherText = other.Text;
  size_t otherRuns = other.Runs.size();
  Text += otherText;
  for (size_t i = 0; i < otherRuns; ++i) {
    auto run = std::make_unique<ContentRun>(*other.Runs[i]);
    run->Start += offset;
    Runs.push_back(std::move(run));
  }
  // Only the space after and the run-on flag come from the appended paragraph; its label, indents
  // and tab stops are not taken.
  SpaceAfter = other.SpaceAfter;
  RunsOn = other.RunsOn;
}

void CContentParagraph::EnumRuns(ContentRunCallback callback, void* user1, void* user2) const {
  const int length = Text.GetLength();
  // Text before the first run, or all of it when there are no runs, goes out with flag 0 and no
  // style. An empty text with no runs still gives one call.
  const int firstStart = Runs.empty() ? length : std::clamp(Runs.front()->Start, 0, length);
  if (Runs.empty() || firstStart > 0) {
    CWideString piece = Text.Left(firstStart);
    if (callback(piece.GetString(), 0, nullptr, 0, 0, 0, kNoColor, 0, user1, user2) == 0) return;
  }
  for (size_t i = 0; i < Runs.size(); ++i) {
    const ContentRun& run = *Runs[i];
    int start = std::clamp(run.Start, 0, length);
    // Each start is clamped to the run's own start, so a backward start gives an empty piece
    // rather than a negative length. The last run reaches the end, and a callback returning 0
    // stops the walk.
    int end = i + 1 < Runs.size() ? std::clamp(Runs[i + 1]->Start, start, length) : length;
    CWideString piece = Text.Mid(start, end - start);
    if (callback(piece.GetString(), 1, &run.Style, run.Size, run.Flags, run.TextColor,
                 run.BackColor, run.Scale, user1, user2) == 0) {
      return;
    }
  }
}
