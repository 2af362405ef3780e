// A numbered node with relation lists; only relation kMembers (the members of a group, line or
// table) exists, made on first use, so that the many phrases, which have no members, stay small.
// The list does not own its elements.
#pragma once

#include <memory>

#include "model/ItemList.h"
#include "model/ObjectPool.h"

constexpr int kMembers = 5;

class CLayoutNode : public CBaseObject {
 public:
  explicit CLayoutNode(int id = -1) : Id(id) {}
  ~CLayoutNode() override = default;
  CLayoutNode(const CLayoutNode&) = delete;
  CLayoutNode& operator=(const CLayoutNode&) = delete;
  // A page makes and drops thousands of phrases, lines and groups.
  static void* operator new(std::size_t bytes) { return PoolAllocate(bytes); }
  static void operator delete(void* memory, std::size_t bytes) { PoolFree(memory, bytes); }

  // The index of every relation call must be kMembers.
  void AddRelation(int index, void* element);
  void AddRelationList(int index, const CItemList& list);
  // Empties the caller's list, then appends every element of the relation.
  void GetRelation(int index, CItemList& out) const;
  // Removes the first occurrence: 1 when found, else 0.
  int RemoveRelation(int index, void* element);
  void ClearRelation(int index);
  void CopyFrom(const CLayoutNode& other);

 protected:
  const CItemList& Relation(int index) const;

 private:
  CItemList& Members();

  // Before the id, so that a derived class's first fields fill the padding after it.
  std::unique_ptr<CItemList> members_;

 public:
  int Id;
};
