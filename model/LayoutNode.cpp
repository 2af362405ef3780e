#include "model/LayoutNode.h"

#include <cassert>

void CLayoutNode::AddRelation(int index, void* element) {
  assert(index >= 0 && index < kRelationCount);
  relations_[index].AddTail(element);
}

void CLayoutNode::AddRelationList(int index, const CItemList& list) {
  assert(index >= 0 && index < kRelationCount);
  relations_[index].AddTailList(list);
}

void CLayoutNode::GetRelation(int index, CItemList& out) const {
  assert(index >= 0 && index < kRelationCount);
  out.RemoveAll();
  out.AddTailList(relations_[index]);
}

int CLayoutNode::RemoveRelation(int index, void* element) {
  assert(index >= 0 && index < kRelationCount);
  ItemPosition position = relations_[index].Find(element);
  if (position == nullptr) return 0;
  relations_[index].RemoveAt(position);
  return 1;
}

void CLayoutNode::ClearRelation(int index) {
  assert(index >= 0 && index < kRelationCount);
  relations_[index].RemoveAll();
}

void CLayoutNode::CopyFrom(const CLayoutNode& other) {
  if (&other == this) return;
  Id = other.Id;
  for (int i = 0; i < kRelationCount; ++i) other.GetRelation(i, relations_[i]);
}
