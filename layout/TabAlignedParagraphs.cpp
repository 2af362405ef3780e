#include "layout/TabAlignedParagraphs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "layout/AlignmentGroup.h"
#include "layout/ContentParagraph.h"
#include "layout/CutToInt.h"
#include "layout/LineGrouping.h"
#include "layout/ParagraphRuns.h"
#include "layout/PhraseMeasures.h"
#include "model/Items.h"

namespace {

constexpr float kPointsPerInch = 72.0f;
constexpr float kTabGapInches = 0.25f;
constexpr float kBlankLineGap = 1.5f;  // in heights of the line above
// Character columns per inch are estimated from distances on the page; a distance of a few points,
// or a font without a usable width, would make an estimate so large that a TAB expands into
// megabytes.
constexpr int kMaxCharsPerInch = 100;
constexpr float kMinEstimateInches = 2.0f / kPointsPerInch;
// A small gap is under a quarter of an inch, so it never needs more blanks than that many columns.
constexpr int kMaxGapBlanks = static_cast<int>(kTabGapInches * kMaxCharsPerInch);

constexpr int kSeparatedLeft = 1;
constexpr int kSeparatedRight = 2;
constexpr int kInRightGroup = 1;

using Phrases = std::vector<CPhrase*>;

struct Row {
  std::unique_ptr<CLayoutElement> Line;
  Phrases Members;
};

bool IsUsableUnit(float unit) { return std::isfinite(unit) && unit > 0; }

// Characters per inch from a count of characters over a distance; 0 (no estimate) for a distance
// too short to measure by.
int EstimateCharsPerInch(float characters, float inches) {
  if (!(inches >= kMinEstimateInches) || !std::isfinite(inches)) return 0;
  return std::clamp(CutToInt(std::ceil(characters / inches)), 0, kMaxCharsPerInch);
}

bool EndsWithBlank(const CWideString& text) { return text.GetAt(text.GetLength() - 1) == u' '; }

bool IsFixedPitch(const CPhrase& p) {
  return p.Style != nullptr && (p.Style->Flags & STYLE_FIXED_PITCH) != 0;
}

// A gap wider than a character width of the phrase it is measured by.
bool IsWideGap(float gap, const CPhrase& by) {
  const float w = CharWidth(by);
  return w > 0 ? gap > w : gap > 0;
}

// The height of most lines, for bounding the blank lines; 0 when no line has a height.
float TypicalLineHeight(const std::vector<Row>& rows) {
  std::vector<float> heights;
  for (const Row& row : rows) {
    const float h = row.Line->Box.Height();
    if (std::isfinite(h) && h > 0) heights.push_back(h);
  }
  if (heights.empty()) return 0;
  std::nth_element(heights.begin(),
                   heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2),
                   heights.end());
  return heights[heights.size() / 2];
}

// A white gap of 1.5 heights of line e or more below it stands for blank lines, at most as many as
// the zone's height holds lines of its usual height: a thin rule above a gap does not make
// hundreds.
void InsertBlankLines(std::vector<Row>& rows) {
  if (rows.size() < 2) return;
  const float typical = std::max(TypicalLineHeight(rows), 1.0f);
  const int maxLines =
      CutToInt((rows.front().Line->Box.top - rows.back().Line->Box.bottom) / typical);
  std::vector<Row> out;
  for (size_t i = 0; i < rows.size(); ++i) {
    const CFloatRect& e = rows[i].Line->Box;
    out.push_back(std::move(rows[i]));
    if (i + 1 == rows.size()) break;
    const float h = e.Height();
    if (!(h > 0) || !std::isfinite(h)) continue;
    const int n =
        std::min(CutToInt((e.bottom - rows[i + 1].Line->Box.top) / (kBlankLineGap * h)), maxLines);
    for (int k = 0; k < n; ++k) out.push_back({std::make_unique<CLayoutElement>(), {}});
  }
  rows = std::move(out);
}

void SetSeparationMarks(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    const Phrases& p = row.Members;
    for (size_t i = 0; i < p.size(); ++i) {
      CPhrase& h = *p[i];
      if (h.Type != TYPE_TEXT) continue;
      h.Mark = 0;
      if (i == 0 || IsWideGap(h.Box.left - p[i - 1]->Box.right, *p[i - 1]))
        h.Mark |= kSeparatedLeft;
      if (i + 1 == p.size() || IsWideGap(p[i + 1]->Box.left - h.Box.right, h))
        h.Mark |= kSeparatedRight;
    }
  }
}

using Groups = std::vector<std::unique_ptr<CAlignmentGroup>>;

// Groups of phrases of different lines whose left (or right) sides agree within half the smaller
// character width. Each group starts at its topmost phrase; a line below is scanned from its left
// until a phrase starts beyond the first member's right side.
void FindGroups(const std::vector<Row>& rows, int kind, Groups& groups) {
  const int bit = kind == ALIGN_GROUP_LEFT ? kSeparatedLeft : kSeparatedRight;
  const auto side = [kind](const CPhrase& p) {
    return kind == ALIGN_GROUP_LEFT ? p.Box.left : p.Box.right;
  };
  const auto candidate = [kind, bit](const CPhrase& p) {
    return p.Type == TYPE_TEXT && CAlignmentGroup::Of(p, kind) == nullptr && (p.Mark & bit) != 0;
  };
  for (size_t r = 0; r < rows.size(); ++r) {
    for (CPhrase* l : rows[r].Members) {
      if (!candidate(*l)) continue;
      auto group = std::make_unique<CAlignmentGroup>(kind, l);
      for (size_t below = r + 1; below < rows.size(); ++below) {
        for (CPhrase* u : rows[below].Members) {
          const float tolerance = std::min(CharWidth(*l) / 2, CharWidth(*u) / 2);
          if (candidate(*u) && std::fabs(side(*l) - side(*u)) < tolerance) group->AddMember(u);
          if (u->Box.left > l->Box.right) break;
        }
      }
      if (group->Members.GetCount() > 1) groups.push_back(std::move(group));
    }
  }
}

// A right group goes when one of its members starts a column (a left group) that it does not all
// share.
void DropConflictingRightGroups(Groups& rights) {
  std::erase_if(rights, [](const std::unique_ptr<CAlignmentGroup>& g) {
    for (const CLayoutElement* member : Items<const CLayoutElement>(g->Members)) {
      const CAlignmentGroup* left = CAlignmentGroup::Of(*member, ALIGN_GROUP_LEFT);
      if (left == nullptr) continue;
      for (const CLayoutElement* other : Items<const CLayoutElement>(left->Members)) {
        if (g->Members.Find(other) == nullptr) return true;
      }
    }
    return false;
  });
}

// A phrase in a left and a right group stays only in the right one when it is clearly the larger.
void ResolveDoubleMembers(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    for (CPhrase* e : row.Members) {
      CAlignmentGroup* a = CAlignmentGroup::Of(*e, ALIGN_GROUP_LEFT);
      CAlignmentGroup* b = CAlignmentGroup::Of(*e, ALIGN_GROUP_RIGHT);
      if (a == nullptr || b == nullptr) continue;
      if (b->Members.GetCount() > a->Members.GetCount() + 2) {
        a->RemoveMember(e);
      } else {
        b->RemoveMember(e);
      }
    }
  }
}

// Groups left with one member go; the others move their members' sides to the first member's.
void SnapGroups(Groups& groups) {
  std::erase_if(
      groups, [](const std::unique_ptr<CAlignmentGroup>& g) { return g->Members.GetCount() < 2; });
  for (const auto& g : groups) {
    const bool left = g->Kind == ALIGN_GROUP_LEFT;
    const CFloatRect& first = static_cast<const CLayoutElement*>(g->Members.GetHead())->Box;
    const float reference = left ? first.left : first.right;
    for (CLayoutElement* member : Items<CLayoutElement>(g->Members)) {
      CFloatRect& box = member->Box;
      (left ? box.left : box.right) = reference;
    }
  }
}

// The state of one line while its text is written: the reference position x (the zone's left edge
// or the last tab position) and the characters k written since, from which characters per inch are
// estimated.
struct LineWriter {
  CContentParagraph& C;
  float ZoneLeft;
  const CPhrase* Q = nullptr;
  ContentRun* Run = nullptr;
  float X;
  int K = 0;
  bool AfterRightTab = false;

  void Tab(float position, int alignment) {
    Run = PlainRunForTab(C, Run);
    C.Text += u'\t';
    C.AddTabStop((position - ZoneLeft) / kPointsPerInch, alignment, LEADER_NONE);
  }

  void RightTab(const CPhrase& f, float m, float u) {
    Tab(f.Box.right, ALIGN_RIGHT);
    AfterRightTab = true;
    const int gapChars = IsUsableUnit(u) ? CutToInt(m / u + 0.5f) : 0;
    const float b = (f.Box.right - X) / kPointsPerInch;
    const int characters = gapChars + K + f.Text.GetLength();
    C.CharsPerInch =
        std::max(C.CharsPerInch, EstimateCharsPerInch(static_cast<float>(characters), b));
    K = 0;
    X = f.Box.right;
  }

  void LeftTab(const CPhrase& f, float m, float u) {
    Tab(f.Box.left, ALIGN_LEFT);
    const float b = (f.Box.left - X) / kPointsPerInch;
    const float e = IsUsableUnit(u) ? m / u : 0.0f;
    if (K != 0) {
      K += CutToInt(e + 0.5f);
    } else {
      C.IndentCharsPerInch = EstimateCharsPerInch(e, b);
    }
    C.CharsPerInch = std::max(C.CharsPerInch, EstimateCharsPerInch(static_cast<float>(K), b));
    X = f.Box.left;
    K = f.Text.GetLength();
    AfterRightTab = false;
  }

  // A small gap becomes as many blanks as it is wide in blank units; an overlap of a unit or more
  // takes back a blank, or needs one where there is none.
  void Blanks(const CPhrase& f, float m, float unit) {
    float a = IsUsableUnit(unit) ? m / unit : 0.0f;
    if (a <= -1) {
      if (EndsWithBlank(C.Text)) {
        C.Text.Shorten(1);
        --K;
        a = 0;
      } else {
        a = 1;
      }
    } else if (a < 0) {
      a = 0;
    }
    const int c = std::min(CutToInt(a + 0.5f), kMaxGapBlanks);
    if (c > 0 && (a + 0.5f >= 2 || !EndsWithBlank(C.Text))) {
      for (int i = 0; i < c; ++i) C.Text += u' ';
    }
    K += c + f.Text.GetLength();
    AfterRightTab = false;
  }

  void Write(const CPhrase& f) {
    const CPhrase& measured = Q != nullptr ? *Q : f;
    const float m = Q != nullptr ? f.Box.left - Q->Box.right : f.Box.left - ZoneLeft;
    const float u = CharWidth(measured);
    if (f.Mark == kInRightGroup) {
      RightTab(f, m, u);
    } else if (m / kPointsPerInch >= kTabGapInches || AfterRightTab) {
      LeftTab(f, m, u);
    } else {
      Blanks(f, m, IsFixedPitch(measured) ? u : u / 2);
    }
    ContentRun* run = ContinueRun(C, Run, f);
    if (Run == nullptr) run->Start = 0;  // the first run covers what leads up to it
    Run = run;
    C.Text += f.Text;
    Q = &f;
  }
};

void BuildTabAlignedLine(CContentParagraph& c, const Phrases& phrases, float zoneLeft) {
  c.Text.Empty();
  c.Runs.clear();
  c.TabStops.clear();
  LineWriter writer{c, zoneLeft, nullptr, nullptr, zoneLeft};
  for (const CPhrase* f : phrases) writer.Write(*f);
  if (phrases.empty()) return;
  // A background shared by the whole line is the paragraph's shading rather than each run's.
  const ColorRef background = phrases.front()->BackColor;
  if (background == kNoColor) return;
  for (const CPhrase* f : phrases) {
    if (f->BackColor != background) return;
  }
  c.SetShading(background);
  for (const auto& run : c.Runs) run->BackColor = kNoColor;
}

using Paragraphs = std::vector<std::unique_ptr<CContentParagraph>>;

Paragraphs BuildParagraphs(const std::vector<Row>& rows, float zoneLeft) {
  Paragraphs paragraphs;
  const CPhrase* lastAbove = nullptr;
  for (const Row& row : rows) {
    for (CPhrase* p : row.Members) {
      const CAlignmentGroup* right = CAlignmentGroup::Of(*p, ALIGN_GROUP_RIGHT);
      p->Mark = right != nullptr ? kInRightGroup : 0;
    }
    auto c = std::make_unique<CContentParagraph>();
    BuildTabAlignedLine(*c, row.Members, zoneLeft);
    if (!row.Members.empty()) {
      lastAbove = row.Members.back();
    } else if (lastAbove != nullptr) {
      // An empty line keeps the format of the text above it.
      c->SetSingleRun(lastAbove->Style, lastAbove->Size, 0, kNoColor, lastAbove->Flags,
                      lastAbove->Scale);
    }
    paragraphs.push_back(std::move(c));
  }
  // Every line is written with the zone's largest estimate, or, without one, with its largest
  // estimate from indentation.
  int v = 0;
  for (const auto& c : paragraphs) v = std::max(v, c->CharsPerInch);
  if (v == 0) {
    for (const auto& c : paragraphs) v = std::max(v, c->IndentCharsPerInch);
  }
  if (v != 0) {
    for (const auto& c : paragraphs) c->CharsPerInch = v - 1;
  }
  return paragraphs;
}

// The builder's scratch state on the zone's elements: their work records point at slot records
// while it runs, and are null again when it ends, however it ends.
class Scratch {
 public:
  explicit Scratch(const CItemList& elements) : elements_(elements), slots_(elements.GetCount()) {
    size_t i = 0;
    for (CLayoutElement* element : Items<CLayoutElement>(elements)) {
      element->WorkRecord = &slots_[i++];
    }
  }
  ~Scratch() {
    Lefts.clear();
    Rights.clear();
    for (CLayoutElement* element : Items<CLayoutElement>(elements_)) element->WorkRecord = nullptr;
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  Groups Lefts;
  Groups Rights;

 private:
  const CItemList& elements_;
  std::vector<AlignmentSlots> slots_;
};

}  // namespace

int BuildTabAlignedParagraphs(const CItemList& elements, CItemList& output) {
  if (elements.IsEmpty()) return 1;
  Scratch scratch(elements);
  const float zoneLeft = ZoneLeftEdge(elements);

  CItemList lines;
  GroupElementsIntoLines(elements, lines);
  std::vector<Row> rows;
  while (!lines.IsEmpty()) {
    std::unique_ptr<CLayoutElement> line(static_cast<CLayoutElement*>(lines.RemoveHead()));
    Phrases members = LinePhrases(*line);
    rows.push_back({std::move(line), std::move(members)});
  }
  InsertBlankLines(rows);
  SetSeparationMarks(rows);
  FindGroups(rows, ALIGN_GROUP_LEFT, scratch.Lefts);
  FindGroups(rows, ALIGN_GROUP_RIGHT, scratch.Rights);
  DropConflictingRightGroups(scratch.Rights);
  ResolveDoubleMembers(rows);
  SnapGroups(scratch.Lefts);
  SnapGroups(scratch.Rights);

  for (auto& c : BuildParagraphs(rows, zoneLeft)) output.AddTail(c.release());
  return 1;
}
