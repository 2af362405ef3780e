// Phrases on several lines that start or end at one horizontal position: the columns that the
// tab-aligned builder keeps through tab stops. While the builder runs, every element's work record
// is an AlignmentSlots record that names the groups the element belongs to.
#pragma once

#include "model/ItemList.h"
#include "model/LayoutElement.h"

enum AlignmentGroupKind { ALIGN_GROUP_LEFT = 0, ALIGN_GROUP_RIGHT = 2 };

class CAlignmentGroup;

// Slot 0: the element's left group; slot 1: its right group; slots 2 and 3 stay null.
struct AlignmentSlots {
  CAlignmentGroup* Slots[4] = {};
};

class CAlignmentGroup : public CBaseObject {
 public:
  // Makes first the first member.
  CAlignmentGroup(int kind, CLayoutElement* first);
  // Clears the slot of every member that still has a work record.
  ~CAlignmentGroup() override;
  CAlignmentGroup(const CAlignmentGroup&) = delete;
  CAlignmentGroup& operator=(const CAlignmentGroup&) = delete;

  // The element's group of the kind; null when it has none or no work record.
  static CAlignmentGroup* Of(const CLayoutElement& element, int kind);

  void AddMember(CLayoutElement* element);
  // Clears the element's slot and removes it from the members.
  void RemoveMember(CLayoutElement* element);

  int Reserved = 0;
  int Kind;
  CItemList Members;  // not owned

 private:
  static CAlignmentGroup*& Slot(const CLayoutElement& element, int kind);
};
