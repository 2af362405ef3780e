/*
 * Finds a table's column boundaries from the white space of each line. BuildLineGaps lists a
 * line's white runs between text phrases. FindColumnSeparators counts those runs into a per-point
 * coverage histogram, keeps the wide ones and intersects them line after line into channels. A
 * channel found in every line gives its middle, and a partial one is moved to nearby higher
 * coverage. Candidates that lie close together are thinned, and the remaining offsets are turned
 * back into page points.
 */
#include "layout/ColumnSeparators.h"

#include <algorithm>
#include <cmath>

#include "model/Items.h"
#include "model/Phrase.h"

namespace {

constexpr float kMaxCoordinate = 1000000.0f;

using Histogram = std::vector<int>;

// Walks from m away from it while the coverage does not fall, and answers the middle between the
// largest counter met (the nearest to m on ties) and where the walk stopped; m when nothing beat
// it.
int WalkLeft(const Histogram& coverage, int m) {
  int best = coverage[m];
  int top = -1;
  int stop = 0;
  for (int i = m - 1; i >= 1; --i) {
    if (coverage[i] < coverage[i + 1]) {
      stop = i;
      break;
    }
    if (coverage[i] > best) {
      best = coverage[i];
      top = i;
    }
  }
  // Example: with coverage {0,3,3,4,2} and m 4, index 3 beats 2 and becomes top, then index 2
  // falls, so stop is 2 and the answer is (2+3+1)/2 = 3. Index 0 is never visited, so stop stays 0
  // when no fall is met.
  return top < 0 ? m : (stop + top + 1) / 2;
}

int WalkRight(const Histogram& coverage, int m) {
  const int size = static_cast<int>(coverage.size());
  int best = coverage[m];
  int top = -1;
  int stop = size;
  for (int i = m + 1; i < size; ++i) {
    if (coverage[i] < coverage[i - 1]) {
      stop = i;
      break;
    }
    if (coverage[i] > best) {
      best = coverage[i];
      top = i;
    }
  }
  // Example: with coverage {2,4,4,1} and m 0, index 1 becomes top, index 2 only ties, and index 3
  // falls, so the answer is (1+3-1)/2 = 1.
  return top < 0 ? m : (top + stop - 1) / 2;
}

// A channel missing in some lines lies where most lines are white: the better of the two walks from
// its middle.
int PlacePartialChannel(const Histogram& coverage, int m) {
  const int left = WalkLeft(coverage, m);
  const int right = WalkRight(coverage, m);
  // When neither walk moves, right equals m, so m is kept. Otherwise the nearer move wins, then
  // the higher coverage, and the right one on a tie.
  if (left == m) return right;
  if (right == m) return left;
  if (m - left != right - m) return m - left < right - m ? left : right;
  return coverage[left] > coverage[right] ? left : right;
}

// Of two candidates t or less apart, the one with less coverage goes, the earlier one on a tie.
void DropNearDuplicates(std::vector<int>& candidates, const Histogram& coverage, int t) {
  std::vector<bool> present(candidates.size(), true);
  // Candidates arrive sorted, so candidates[j] - candidates[i] is never negative; once i is
  // dropped it is compared no further.
  for (size_t i = 0; i < candidates.size(); ++i) {
    for (size_t j = i + 1; present[i] && j < candidates.size(); ++j) {
      if (!present[j] || candidates[j] - candidates[i] > t) continue;
      if (coverage[candidates[i]] >= coverage[candidates[j]]) {
        present[i] = false;
      } else {
        present[j] = false;
      }
    }
  }
  std::vector<int> kept;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (present[i]) kept.push_back(candidates[i]);
  }
  candidates.swap(kept);
}

void Cover(Histogram& coverage, const CTableSeparatorList& gaps) {
  // Gap offsets fall outside the histogram when phrases lie beyond left or right, so each range is
  // clipped to 0..last.
  const int last = static_cast<int>(coverage.size()) - 1;
  for (int g = 0; g < gaps.GetCount(); ++g) {
    for (int i = std::max(gaps[g].Start, 0); i <= std::min(gaps[g].End, last); ++i) ++coverage[i];
  }
}

}  // namespace

int RoundToPoint(float x) {
  if (std::isnan(x)) return 0;
  return static_cast<int>(std::floor(std::clamp(x + 0.5f, -kMaxCoordinate, kMaxCoordinate)));
}

bool CTableSeparator::Intersect(const CTableSeparator& other, CTableSeparator& common) const {
  common = CTableSeparator(std::max(Start, other.Start), std::min(End, other.End),
                           Partial || other.Partial, true);
  return common.End >= common.Start;
}

void CTableSeparatorList::BuildLineGaps(const CItemList& phrases, int left, int right, int t) {
  separators_.clear();
  const auto addGap = [&](int start, int end) {
    // A gap is wide when its inclusive width end - start + 1 reaches t. Touching or overlapping
    // phrases give an empty range, which is not added.
    if (end >= start) separators_.emplace_back(start, end, false, end - start + 1 >= t);
  };
  int d = left;
  for (const CLayoutElement* element : Items<const CLayoutElement>(phrases)) {
    if (element->GetType() != ELEMENT_PHRASE ||
        static_cast<const CPhrase*>(element)->Type != TYPE_TEXT) {
      continue;
    }
    // Example: left 100, right 300 and text phrases at 120..180 and 200..250 give gaps 1..19,
    // 81..99 and 151..199. Phrases of other types do not break a gap.
    addGap(d - left + 1, RoundToPoint(element->Box.left) - left - 1);
    d = RoundToPoint(element->Box.right);
  }
  addGap(d - left + 1, right - left - 1);
}

void CTableSeparatorList::DropNarrowGaps() {
  std::erase_if(separators_, [](const CTableSeparator& s) { return !s.Wide; });
}

CTableSeparatorList CTableSeparatorList::IntersectGaps(const CTableSeparatorList& other) const {
  CTableSeparatorList result;
  CTableSeparator common(0, 0, false, false);
  for (const CTableSeparator& a : separators_) {
    bool met = false;
    for (const CTableSeparator& b : other.separators_) {
      // Each pair that meets adds its own piece, so one gap that crosses two of the other's gives
      // two channels and the count grows.
      if (a.Intersect(b, common)) {
        result.Add(common);
        met = true;
      }
    }
    if (!met) result.Add(CTableSeparator(a.Start, a.End, true, a.Wide));
  }
  for (const CTableSeparator& b : other.separators_) {
    const bool met = std::any_of(separators_.begin(), separators_.end(),
                                 [&](const CTableSeparator& a) { return a.Intersect(b, common); });
    if (!met) result.Add(CTableSeparator(b.Start, b.End, true, b.Wide));
  }
  return result;
}

std::vector<int> FindColumnSeparators(const CItemList& lines, int left, int right, int t) {
  // One counter per point of the width: a width beyond reason would be a huge allocation.
  if (lines.IsEmpty() || right < left || static_cast<long long>(right) - left >= kMaxTableWidth)
    return {};
  Histogram coverage(static_cast<size_t>(right - left + 1), 0);
  CTableSeparatorList channels;
  int textLines = 0;
  bool first = true;
  for (const CLayoutElement* line : Items<const CLayoutElement>(lines)) {
    CItemList phrases;
    line->GetRelation(kMembers, phrases);
    CTableSeparatorList gaps;
    gaps.BuildLineGaps(phrases, left, right, t);
    // A line without phrases adds no coverage and is not counted, yet its full-width gap still
    // takes part in the intersection.
    if (!phrases.IsEmpty()) {
      Cover(coverage, gaps);
      ++textLines;
    }
    gaps.DropNarrowGaps();
    channels = first ? gaps : channels.IntersectGaps(gaps);
    first = false;
    // Intersecting never lowers the count, so a list past the limit stays past it.
    if (channels.GetCount() > kMaxColumnSeparators) return {};
  }

  const int last = static_cast<int>(coverage.size()) - 1;
  std::vector<int> candidates;
  for (int i = 0; i < channels.GetCount(); ++i) {
    // Channel ends can lie outside the histogram, so the middle is clamped to a valid index.
    const int m = std::clamp((channels[i].Start + channels[i].End) / 2, 0, last);
    if (!channels[i].Partial) {
      candidates.push_back(m);
      continue;
    }
    const int chosen = PlacePartialChannel(coverage, m);
    // A partial channel is kept when its chosen point is white in at least half the text lines:
    // with 5 lines, coverage 3 passes (6 >= 5) and coverage 2 does not.
    if (2 * coverage[chosen] >= textLines && textLines > 0) candidates.push_back(chosen);
  }
  std::sort(candidates.begin(), candidates.end());
  DropNearDuplicates(candidates, coverage, t);
  if (candidates.empty()) return {};

  std::vector<int> positions;
  // Offsets turn back into page points, and the outermost ones are overwritten with the table's
  // exact edges.
  for (int candidate : candidates) positions.push_back(candidate + left);
  positions.front() = left;
  positions.back() = right;
  return positions;
}
