/*
 * Links a group and its members both ways: Members lists the elements, and each element's work
 * record points back to the group in the slot for its kind, slot 1 for ALIGN_GROUP_RIGHT and slot
 * 0 for any other kind.
 */
#include "layout/AlignmentGroup.h"

#include "model/Items.h"

CAlignmentGroup::CAlignmentGroup(int kind, CLayoutElement* first) : Kind(kind) { AddMember(first); }

CAlignmentGroup::~CAlignmentGroup() {
  for (const CLayoutElement* element : Items<const CLayoutElement>(Members)) {
    // Only a slot that still names this group is cleared, and an element without a work record is
    // skipped because Slot would read through it.
    if (element->WorkRecord != nullptr && Slot(*element, Kind) == this)
      Slot(*element, Kind) = nullptr;
  }
  Members.RemoveAll();
}

CAlignmentGroup*& CAlignmentGroup::Slot(const CLayoutElement& element, int kind) {
  return static_cast<AlignmentSlots*>(element.WorkRecord)->Slots[kind == ALIGN_GROUP_RIGHT ? 1 : 0];
}

CAlignmentGroup* CAlignmentGroup::Of(const CLayoutElement& element, int kind) {
  return element.WorkRecord != nullptr ? Slot(element, kind) : nullptr;
}

// The element must have a work record, since Slot writes through it.
void CAlignmentGroup::AddMember(CLayoutElement* element) {
  Slot(*element, Kind) = this;
  Members.AddTail(element);
}

void CAlignmentGroup::RemoveMember(CLayoutElement* element) {
  Slot(*element, Kind) = nullptr;
  ItemPosition pos = Members.Find(element);
  if (pos != nullptr) Members.RemoveAt(pos);
}
