/*
 * Implements the members relation as a list owned through members_ and made lazily. Reads go
 * through Relation, which falls back to one shared empty list, so a node without members never
 * allocates. Writes go through Members, which makes the list on first use.
 */
#include "model/LayoutNode.h"

#include <cassert>

const CItemList& CLayoutNode::Relation([[maybe_unused]] int index) const {
  assert(index == kMembers);
  // Shared by every node without members; it is only ever read.
  static const CItemList kNone;
  return members_ != nullptr ? *members_ : kNone;
}

CItemList& CLayoutNode::Members() {
  if (members_ == nullptr) members_ = std::make_unique<CItemList>();
  return *members_;
}

void CLayoutNode::AddRelation([[maybe_unused]] int index, void* element) {
  assert(index == kMembers);
  Members().AddTail(element);
}

void CLayoutNode::AddRelationList([[maybe_unused]] int index, const CItemList& list) {
  assert(index == kMembers);
  // An empty list is skipped so that appending nothing does not create the member list.
  if (!list.IsEmpty()) Members().AddTailList(list);
}

void CLayoutNode::GetRelation(int index, CItemList& out) const {
  // The caller's list is reused, so whatever it held is dropped before the relation is appended.
  out.RemoveAll();
  out.AddTailList(Relation(index));
}

int CLayoutNode::RemoveRelation([[maybe_unused]] int index, void* element) {
  assert(index == kMembers);
  if (members_ == nullptr) return 0;
  ItemPosition position = members_->Find(element);
  if (position == nullptr) return 0;
  members_->RemoveAt(position);
  return 1;
}

void CLayoutNode::ClearRelation([[maybe_unused]] int index) {
  assert(index == kMembers);
  if (members_ != nullptr) members_->RemoveAll();
}

void CLayoutNode::CopyFrom(const CLayoutNode& other) {
  // A self-copy would empty the members through GetRelation's RemoveAll before reading them.
  if (&other == this) return;
  Id = other.Id;
  if (other.members_ == nullptr || other.members_->IsEmpty()) {
    // Mirrors a source with no members by holding no list at all, not an empty one.
    members_.reset();
    return;
  }
  other.GetRelation(kMembers, Members());
}
