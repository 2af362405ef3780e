// Measures of phrases and lines that the layout builders share.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/Items.h"
#include "model/Phrase.h"

// The character width, the unit of most tolerances: the font's width unit times the size. A font
// without a usable width (zero, negative, infinite) is taken as half its size wide, so that no test
// divides by zero or compares with NaN.
inline float CharWidth(const CPhrase& p) {
  const float w = (p.Style != nullptr ? p.Style->WidthUnit : 0.0f) * p.Size;
  return std::isfinite(w) && w > 0 ? w : 0.5f * p.Size;
}

// The phrases among a line's members, left to right.
inline std::vector<CPhrase*> LinePhrases(const CLayoutElement& line) {
  CItemList members;
  line.GetRelation(kMembers, members);
  std::vector<CPhrase*> phrases;
  for (CLayoutElement* element : Items<CLayoutElement>(members)) {
    if (element->GetType() == ELEMENT_PHRASE) phrases.push_back(static_cast<CPhrase*>(element));
  }
  return phrases;
}

// The zone's left text edge: the smallest left side of its elements, whatever the size of the page;
// 0 without elements.
inline float ZoneLeftEdge(const CItemList& elements) {
  if (elements.IsEmpty()) return 0;
  float left =
      static_cast<const CLayoutElement*>(elements.GetAt(elements.GetHeadPosition()))->Box.left;
  for (const CLayoutElement* element : Items<const CLayoutElement>(elements)) {
    left = std::min(left, element->Box.left);
  }
  return left;
}
