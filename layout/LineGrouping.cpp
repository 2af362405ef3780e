#include "layout/LineGrouping.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/Items.h"
#include "model/LayoutElement.h"

namespace {

float Height(const CFloatRect& box) { return std::fabs(box.top - box.bottom); }

// An element joins a line when it overlaps the line's first element vertically by more than half
// the smaller height. A box without height has no half to exceed: it joins when it lies within the
// other's vertical extent, so text of fonts without a height still forms lines.
bool JoinsLine(const CFloatRect& first, const CFloatRect& box) {
  const float overlap = std::min(first.top, box.top) - std::max(first.bottom, box.bottom);
  const float smaller = std::min(Height(first), Height(box));
  return smaller > 0 ? overlap > 0.5f * smaller : overlap >= 0;
}

void AppendLine(std::vector<CLayoutElement*>::iterator begin,
                std::vector<CLayoutElement*>::iterator end, CItemList& lines) {
  std::stable_sort(begin, end, [](const CLayoutElement* a, const CLayoutElement* b) {
    return a->Box.left < b->Box.left;
  });
  auto* line = new CLayoutElement();
  for (auto it = begin; it != end; ++it) line->AddRelation(kMembers, *it);
  line->UpdateBoundsFromChildren();
  lines.AddTail(line);
}

}  // namespace

void GroupElementsIntoLines(const CItemList& elements, CItemList& lines) {
  lines.RemoveAll();
  std::vector<CLayoutElement*> sorted;
  for (CLayoutElement* element : Items<CLayoutElement>(elements)) sorted.push_back(element);
  // Stable, so that elements on one bottom keep their order and the output is reproducible.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const CLayoutElement* a, const CLayoutElement* b) {
                     return a->Box.bottom > b->Box.bottom;
                   });
  auto start = sorted.begin();
  while (start != sorted.end()) {
    auto end = std::find_if(start + 1, sorted.end(), [&](const CLayoutElement* e) {
      return !JoinsLine((*start)->Box, e->Box);
    });
    AppendLine(start, end, lines);
    start = end;
  }
}
