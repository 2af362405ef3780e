#include "layout/FlowingParagraphs.h"

#include <cmath>
#include <memory>
#include <vector>

#include "layout/CharClasses.h"
#include "layout/ContentParagraph.h"
#include "layout/LineGrouping.h"
#include "layout/ParagraphRuns.h"
#include "layout/PhraseMeasures.h"
#include "model/Items.h"
#include "model/Phrase.h"
#include "platform/win/RuntimeLocale.h"

namespace {

constexpr float kPointsPerInch = 72.0f;
constexpr float kTabGapInches = 0.25f;
constexpr float kAssumedTextWidthInches = 6.0f;
constexpr int kLabelled = 1;

using Phrases = std::vector<CPhrase*>;

const CPhrase* FindDominantPhrase(const Phrases& phrases) {
  const CPhrase* dominant = nullptr;
  int best = 0;
  for (const CPhrase* s : phrases) {
    int total = 0;
    for (const CPhrase* t : phrases) {
      if (t->Style == s->Style && t->Size == s->Size) total += t->Text.GetLength();
    }
    if (total > best) {
      best = total;
      dominant = s;
    }
  }
  return dominant;
}

float DominantWidth(const CLayoutElement& line) {
  const CPhrase* dominant = FindDominantPhrase(LinePhrases(line));
  return dominant != nullptr ? CharWidth(*dominant) : 0.0f;
}

bool LineHasText(const CLayoutElement& line) {
  for (const CPhrase* p : LinePhrases(line)) {
    if (!IsBlankText(p->Text)) return true;
  }
  return false;
}

float LineSpacingClass(const CLayoutElement* a, const CLayoutElement* b) {
  if (a == nullptr || b == nullptr) return 0;
  const float h = std::fabs(a->Box.top - a->Box.bottom);
  const float gap = a->Box.bottom - b->Box.top;
  if (gap < 1.25f * h) return 1;
  if (gap < 2 * h) return 1.5f;
  if (gap < 3.5f * h) return 2;
  return 3;
}

// The first character of a line: that of its first phrase, from the left, that neither is empty nor
// begins with a blank; when every one begins with a blank, that of the last non-empty one.
WCHAR FirstChar(const CLayoutElement& line) {
  WCHAR fallback = 0;
  for (const CPhrase* p : LinePhrases(line)) {
    if (p->Text.IsEmpty()) continue;
    if (!IsBlankChar(p->Text.GetAt(0))) return p->Text.GetAt(0);
    fallback = p->Text.GetAt(0);
  }
  return fallback;
}

// The last character of a line: that of its first phrase, from the right, that neither is empty nor
// ends with a blank.
WCHAR LastChar(const CLayoutElement& line) {
  const Phrases phrases = LinePhrases(line);
  for (auto it = phrases.rbegin(); it != phrases.rend(); ++it) {
    const CWideString& text = (*it)->Text;
    const WCHAR last = text.GetAt(text.GetLength() - 1);
    if (!text.IsEmpty() && !IsBlankChar(last)) return last;
  }
  return 0;
}

bool IsLetter(WCHAR unit) {
  return unit < 0x100 && LocaleIsAlpha(static_cast<unsigned char>(unit));
}

// A label of one or two characters (not letters) at the line's start, with the text starting more
// than a character width to its right, not in lower case. Remembers the text start in the line's
// work record.
bool DetectListLabel(CLayoutElement& line) {
  const CPhrase* a = nullptr;
  CPhrase* b = nullptr;
  for (CPhrase* p : LinePhrases(line)) {
    if (p->Type != TYPE_TEXT) continue;
    if (a == nullptr) {
      a = p;
    } else {
      b = p;
      break;
    }
  }
  if (b != nullptr) line.WorkRecord = b;
  if (a == nullptr || b == nullptr || (a->Flags & PHRASE_CJK) != 0) return false;
  CWideString label = a->Text;
  label.TrimLeft();
  label.TrimRight();
  const int length = label.GetLength();
  return (length == 1 || length == 2) && !IsLetter(label.GetAt(0)) &&
         b->Box.left - a->Box.left > CharWidth(*b) && IsNotLowerStart(b->Text.GetAt(0));
}

const CPhrase* TextStart(const CLayoutElement& line) {
  return static_cast<const CPhrase*>(line.WorkRecord);
}

struct Group {
  std::vector<CLayoutElement*> Lines;
  CFloatRect Box;

  void UpdateBox() {
    Box = Lines.front()->Box;
    for (const CLayoutElement* line : Lines) Box.Union(line->Box);
  }
};

// Whether the spacing before and after line g agrees with the paragraph so far (s1: its last two
// lines).
bool SpacingContinues(float s1, float s2, float s3) {
  if (s1 == 0 && s3 == 0) return s2 <= 2;
  if (s1 == 0) return s3 >= s2;
  if (s3 == 0) return s2 == s1;
  return s2 == s1 && s3 >= s2;
}

bool ContinuesParagraph(const Group* group, CLayoutElement& g, const CLayoutElement* n) {
  const Phrases gPhrases = LinePhrases(g);
  if (group == nullptr || gPhrases.empty()) return false;
  const auto& lines = group->Lines;
  if (lines.empty()) return true;
  if (DetectListLabel(g)) return false;

  const CLayoutElement& t = *lines.back();
  const CLayoutElement* f = lines.size() >= 2 ? lines[lines.size() - 2] : nullptr;
  const float s1 = LineSpacingClass(f, &t);
  if (!SpacingContinues(s1, LineSpacingClass(&t, &g), LineSpacingClass(&g, n))) return false;

  const Phrases tPhrases = LinePhrases(t);
  const CPhrase* c = FindDominantPhrase(gPhrases);
  const CPhrase* d = FindDominantPhrase(tPhrases);
  if (c == nullptr || d == nullptr || std::fabs(d->Size - c->Size) > 2) return false;
  const float wg = CharWidth(*c);
  const float wt = CharWidth(*d);
  const bool notLowerStart = IsNotLowerStart(FirstChar(g));
  const bool newSentence = IsSentenceEnd(LastChar(t)) && notLowerStart;
  const bool styleChanges =
      d->Style != c->Style && tPhrases.back()->Style != gPhrases.front()->Style;
  const CFloatRect& p = group->Box;
  const float indent = g.Box.left - p.left;
  const bool oneLine = lines.size() == 1;
  const bool labelled = t.Mark == kLabelled;

  if (styleChanges && notLowerStart) return false;
  if (p.right - t.Box.right > 7 * wt && newSentence) return false;  // the last line stops short
  if (!oneLine && std::fabs(indent) > wg && newSentence) return false;
  if (oneLine && !labelled && indent > wg && newSentence) return false;
  if (oneLine && labelled && std::fabs(indent) > wg && newSentence) return false;
  if (g.Box.right - p.right > 7 * wg && notLowerStart)
    return false;  // g reaches far beyond the others
  return true;
}

std::vector<Group> GroupLines(const std::vector<CLayoutElement*>& lines) {
  std::vector<Group> groups;
  for (size_t i = 0; i < lines.size(); ++i) {
    CLayoutElement& g = *lines[i];
    const CLayoutElement* n = i + 1 < lines.size() ? lines[i + 1] : nullptr;
    if (ContinuesParagraph(groups.empty() ? nullptr : &groups.back(), g, n)) {
      groups.back().Lines.push_back(&g);
      groups.back().Box.Union(g.Box);
      continue;
    }
    groups.push_back({{&g}, g.Box});
    if (DetectListLabel(g)) {
      g.Mark = kLabelled;
      groups.back().Box.left = TextStart(g)->Box.left;
    }
  }
  return groups;
}

// A group of two lines far apart is two paragraphs, unless the first line is labelled.
void SplitTwoLineGroups(std::vector<Group>& groups) {
  for (size_t i = 0; i < groups.size(); ++i) {
    Group& group = groups[i];
    if (group.Lines.size() != 2 || group.Lines[0]->Mark == kLabelled ||
        LineSpacingClass(group.Lines[0], group.Lines[1]) <= 1) {
      continue;
    }
    Group second{{group.Lines[1]}, {}};
    group.Lines.pop_back();
    group.UpdateBox();
    second.UpdateBox();
    groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(second));
    ++i;
  }
}

bool EndsWithBlank(const CWideString& text) { return text.GetAt(text.GetLength() - 1) == u' '; }

// Joins a phrase that starts a line to the text so far: a word broken by a dash is mended or keeps
// its dash, and words on two lines get one blank between them (none in East Asian text).
void JoinLine(CWideString& text, const CPhrase& f, DictionaryCallback callback) {
  if (text.IsEmpty()) return;
  const WCHAR last = text.GetAt(text.GetLength() - 1);
  if (IsDashChar(last)) {
    if (DehyphenateWord(text.LastWord(), f.Text.FirstWord(), callback)) text.Shorten(1);
  } else if (!IsBlankChar(last) && (f.Flags & PHRASE_CJK) == 0) {
    text += u' ';
  }
}

// Separates a phrase from the one before it on its line: a TAB with its tab stop across a wide gap,
// else a blank added or removed as the gap or overlap asks, measured in character widths of the
// phrase before.
void SeparateWithinLine(CContentParagraph& c, const CPhrase& q, const CPhrase& f, float zoneLeft,
                        ContentRun*& run) {
  CWideString& text = c.GetText();
  const float gap = f.Box.left - q.Box.right;
  if (gap / kPointsPerInch >= kTabGapInches) {
    run = PlainRunForTab(c, run);
    text += u'\t';
    c.AddTabStop((f.Box.left - zoneLeft) / kPointsPerInch, ALIGN_LEFT, LEADER_NONE);
    return;
  }
  if ((f.Flags & PHRASE_CJK) != 0) return;
  const bool fixedPitch = q.Style != nullptr && (q.Style->Flags & STYLE_FIXED_PITCH) != 0;
  const float unit = fixedPitch ? CharWidth(q) : CharWidth(q) / 2;
  if (!(unit > 0)) return;  // a phrase without size gives no measure
  const float k = gap / unit;
  if (k <= -1) {
    if (EndsWithBlank(text)) {
      text.Shorten(1);
    } else {
      text += u' ';
    }
  } else if (k >= 0.5f && !EndsWithBlank(text) && f.Text.GetAt(0) != u' ') {
    text += u' ';
  }
}

// The text, runs and tab stops of a paragraph from its phrases, line by line with a null after each
// line.
void BuildParagraphRuns(CContentParagraph& c, const Phrases& list, float zoneLeft,
                        DictionaryCallback callback) {
  CWideString& text = c.GetText();
  text.Empty();
  c.Runs.clear();
  c.TabStops.clear();
  const CPhrase* q = nullptr;
  ContentRun* run = nullptr;
  bool lineStart = true;
  for (const CPhrase* f : list) {
    if (f == nullptr) {
      lineStart = true;
      continue;
    }
    if (f->Text.IsEmpty()) continue;
    if (lineStart || q == nullptr) {
      lineStart = false;
      JoinLine(text, *f, callback);
    } else {
      SeparateWithinLine(c, *q, *f, zoneLeft, run);
    }
    run = ContinueRun(c, run, *f);
    text += f->Text;
    q = f;
  }
  // A background shared by every phrase is the paragraph's shading rather than each run's.
  const ColorRef background =
      !list.empty() && list.front() != nullptr ? list.front()->BackColor : kNoColor;
  if (background == kNoColor) return;
  for (const CPhrase* f : list) {
    if (f != nullptr && f->BackColor != background) return;
  }
  c.SetShading(background);
  for (const auto& each : c.Runs) each->BackColor = kNoColor;
}

// Moves a list label out of the first line into the paragraph's label, when the second line (if
// any) lines up with the text rather than with the label.
void TakeLabel(const Group& group, CContentParagraph& c) {
  CLayoutElement& k = *group.Lines.front();
  if (k.Mark != kLabelled) return;
  const CPhrase* x = TextStart(k);
  if (group.Lines.size() >= 2) {
    const float v = group.Lines[1]->Box.left;
    if (!(std::fabs(v - k.Box.left) > std::fabs(v - x->Box.left))) return;
  }
  CWideString label;
  const CPhrase* first = nullptr;
  for (CPhrase* p : LinePhrases(k)) {
    if (p == x) break;
    if (first == nullptr) first = p;
    label += p->Text;
    k.RemoveRelation(kMembers, p);
  }
  label.TrimLeft();
  label.TrimRight();
  c.SetLabel(label);
  if (first != nullptr) {
    c.SetLabelRun(first->Style, first->Size, first->TextColor, first->BackColor, first->Flags,
                  first->Scale);
  }
}

int Alignment(const Group& group) {
  const auto& lines = group.Lines;
  const size_t m = lines.size();
  if (m <= 2) return ALIGN_LEFT;
  std::vector<float> widths;
  for (const CLayoutElement* line : lines) widths.push_back(DominantWidth(*line));
  const float left1 = lines[1]->Box.left;
  const float right0 = lines[0]->Box.right;
  bool leftAgree = true;
  for (size_t i = 1; i < m; ++i)
    leftAgree = leftAgree && std::fabs(lines[i]->Box.left - left1) < widths[i];
  bool rightAgree = true;
  for (size_t i = 0; i + 1 < m; ++i) {
    rightAgree = rightAgree && std::fabs(lines[i]->Box.right - right0) < widths[i];
  }
  const bool lastAgree = std::fabs(lines[m - 1]->Box.right - right0) < widths[m - 1];
  if (leftAgree) return rightAgree ? ALIGN_JUSTIFY : ALIGN_LEFT;
  return rightAgree && lastAgree ? ALIGN_RIGHT : ALIGN_CENTER;
}

CContentParagraph* BuildParagraph(const Group& group, const Group* next, bool firstOfZone,
                                  float zoneLeft, DictionaryCallback callback) {
  auto c = std::make_unique<CContentParagraph>();
  const CLayoutElement& firstLine = *group.Lines.front();
  const CLayoutElement& lastLine = *group.Lines.back();
  const CLayoutElement* secondLine = group.Lines.size() >= 2 ? group.Lines[1] : nullptr;
  if (firstOfZone) {
    c->ContinuesPrevious = !IsNotLowerStart(FirstChar(firstLine)) && firstLine.Mark != kLabelled;
  }
  if (next == nullptr) {
    c->RunsOn = !IsSentenceEnd(LastChar(lastLine)) &&
                7 * DominantWidth(lastLine) > group.Box.right - lastLine.Box.right;
  }
  TakeLabel(group, *c);

  float lineSpacing = LineSpacingClass(&firstLine, secondLine);
  if (lineSpacing < 1) lineSpacing = 1;
  const float gapAfter = next != nullptr ? group.Box.bottom - next->Box.top : 0.0f;
  c->SetSpacing(lineSpacing, 0, (gapAfter - 6 * lineSpacing) / kPointsPerInch);
  const float right = secondLine != nullptr
                          ? kAssumedTextWidthInches - (group.Box.right - zoneLeft) / kPointsPerInch
                          : 0;
  c->SetIndents((firstLine.Box.left - group.Box.left) / kPointsPerInch,
                (group.Box.left - zoneLeft) / kPointsPerInch, right);

  Phrases list;
  for (const CLayoutElement* line : group.Lines) {
    const Phrases phrases = LinePhrases(*line);
    list.insert(list.end(), phrases.begin(), phrases.end());
    list.push_back(nullptr);
  }
  BuildParagraphRuns(*c, list, zoneLeft, callback);
  c->SetAlignment(Alignment(group));
  return c.release();
}

}  // namespace

int BuildFlowingParagraphs(const CItemList& elements, CItemList& output,
                           DictionaryCallback callback) {
  if (elements.IsEmpty()) return 1;
  const float zoneLeft = ZoneLeftEdge(elements);

  CItemList found;
  GroupElementsIntoLines(elements, found);
  std::vector<std::unique_ptr<CLayoutElement>> owned;
  std::vector<CLayoutElement*> lines;
  for (CLayoutElement* line : Items<CLayoutElement>(found)) {
    owned.emplace_back(line);
    if (LineHasText(*owned.back())) lines.push_back(owned.back().get());
  }

  std::vector<Group> groups = GroupLines(lines);
  SplitTwoLineGroups(groups);
  for (size_t i = 0; i < groups.size(); ++i) {
    const Group* next = i + 1 < groups.size() ? &groups[i + 1] : nullptr;
    output.AddTail(BuildParagraph(groups[i], next, i == 0, zoneLeft, callback));
  }
  return 1;
}
