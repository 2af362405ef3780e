/*
 * Classifies a zone from its elements. A zone whose element boxes cover too little of its area is
 * graphic. Otherwise the zone is a table when enough adjacent lines carry similar counts of text
 * phrases and few lines hold long text, and it is text in all other cases. Separately, a vote over
 * phrase shapes, rotations and neighbours decides whether the text runs vertically.
 */
#include "layout/ZoneClassifier.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "layout/CutToInt.h"
#include "layout/LineGrouping.h"
#include "layout/PhraseMeasures.h"
#include "model/Items.h"

namespace {

constexpr float kGraphicCoverage = 0.1f;
constexpr int kLongText = 40;
constexpr float kSimilarLineShare = 0.4f;
constexpr int kFewPhrases = 5;
constexpr int kTablePairs = 2;
constexpr float kSameLine = 0.05f;  // in sizes

struct LineCount {
  int TextPhrases = 0;
  bool Long = false;
};

std::vector<LineCount> CountLines(const CItemList& elements) {
  CItemList lines;
  GroupElementsIntoLines(elements, lines);
  std::vector<LineCount> counts;
  while (!lines.IsEmpty()) {
    const std::unique_ptr<CLayoutElement> line(static_cast<CLayoutElement*>(lines.RemoveHead()));
    LineCount count;
    for (const CPhrase* p : LinePhrases(*line)) {
      if (p->Type != TYPE_TEXT) continue;
      ++count.TextPhrases;
      count.Long = count.Long || p->Text.GetLength() > kLongText;
    }
    counts.push_back(count);
  }
  return counts;
}

// Below five phrases the counts must match exactly, and from five on they may differ by one. So 5
// then 4 is similar, but 4 then 5 is not.
bool AreSimilar(int k, int next) { return k < kFewPhrases ? next == k : std::abs(k - next) <= 1; }

// The maximum glyph width in whole points; 0 when the font gives none that can be divided by.
int MaxGlyphWidth(const CPhrase& p) {
  const float width = (p.Style != nullptr ? p.Style->Metric2 : 0.0f) * p.Size;
  return std::isfinite(width) && width >= 1 ? CutToInt(width) : 0;
}

}  // namespace

ZoneTypeCode DetectZoneType(const CFloatRect& zone, const CItemList& elements) {
  float covered = 0;
  for (const CLayoutElement* element : Items<const CLayoutElement>(elements)) {
    covered += element->Box.Area();
  }
  const float area = zone.Area();
  // A zero, negative or NaN area counts as graphic, as does coverage under a tenth.
  if (!(area > 0) || covered / area < kGraphicCoverage) return ZONE_GRAPHIC;

  const std::vector<LineCount> lines = CountLines(elements);
  if (lines.empty()) return ZONE_TEXT;
  const int n = static_cast<int>(lines.size());
  int similar = 0;
  int similarNotSingle = 0;
  for (int i = 0; i + 1 < n; ++i) {
    if (!AreSimilar(lines[i].TextPhrases, lines[i + 1].TextPhrases)) continue;
    ++similar;
    if (lines[i].TextPhrases != 1) ++similarNotSingle;
  }
  int longLines = 0;
  for (const LineCount& line : lines) longLines += line.Long ? 1 : 0;
  const int neededPairs = static_cast<int>(kSimilarLineShare * static_cast<float>(n));
  // Example: ten lines of three short text phrases each give 9 similar pairs, more than 4, no long
  // lines, and 9 pairs not starting on a single phrase, so the zone is a table. Ten one-phrase
  // lines fail the last test. A line with zero text phrases does count there.
  const bool table = similar > neededPairs && longLines < n / 2 && similarNotSingle > kTablePairs;
  return table ? ZONE_TABLE : ZONE_TEXT;
}

int DetectVerticalText(const CItemList& elements) {
  std::int64_t vote = 0;
  float previousBottom = 0;
  float previousLeft = 0;
  for (const CLayoutElement* element : Items<const CLayoutElement>(elements)) {
    if (element->GetType() != ELEMENT_PHRASE) continue;
    const auto& p = static_cast<const CPhrase&>(*element);
    const int d = MaxGlyphWidth(p);
    if (d < 1) continue;  // tiny text or a font without widths: nothing to measure by
    const CFloatRect& box = p.Box;
    // Example: a box 30 wide with d 10 gives 3, a long horizontal piece; at 25 it gives 2 and
    // falls through to the vertical test.
    const int across = CutToInt(std::fabs(box.right - box.left)) / d;
    if (across > 2) {
      vote += across;  // a long horizontal piece
      continue;
    }
    const int down = CutToInt(std::fabs(box.top - box.bottom)) / d;
    if (down > 2) {
      vote -= down;  // a long vertical piece
      continue;
    }
    // Turned text: -1 near 0 or 180 degrees, 1 near 90 or 270.
    const int quarter = CutToInt(p.Rotation + 45) / 90;
    // Rotation 0 gives quarter 0 and -1; 90 gives 1 and 1; 180 gives 2 and -1; 270 gives 3 and 1.
    const int turned = 2 * (quarter % 2) - 1;
    if ((p.Flags & PHRASE_VERTICAL) != 0) {
      vote -= 1;
    } else if (std::fabs(box.bottom - previousBottom) < kSameLine * p.Size) {
      vote -= turned;  // on one baseline with the previous phrase
    } else if (std::fabs(box.left - previousLeft) < kSameLine * p.Size) {
      vote += turned;  // stacked on the previous phrase
    }
    // Only short, measurable phrases reach this point, so they alone serve as the previous phrase;
    // the first one compares against 0.
    previousBottom = box.bottom;
    previousLeft = box.left;
  }
  // A tie votes horizontal.
  return vote < 0 ? 1 : 0;
}
