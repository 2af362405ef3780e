#include "model/LayoutElement.h"

void CLayoutElement::CopyFrom(const CLayoutElement& other) {
  Mark = other.Mark;
  WorkRecord = other.WorkRecord;
  CLayoutNode::CopyFrom(other);
  Box = other.Box;
}

void CLayoutElement::UpdateBoundsFromChildren() {
  const CItemList& members = Relation(kMembers);
  ItemPosition position = members.GetHeadPosition();
  if (position == nullptr) {
    Box.SetRectEmpty();
    return;
  }
  // Seeded with the first member, so an all-zero start never stretches the box to the origin.
  Box = static_cast<const CLayoutElement*>(members.GetNext(position))->Box;
  while (position != nullptr)
    Box.Union(static_cast<const CLayoutElement*>(members.GetNext(position))->Box);
}
