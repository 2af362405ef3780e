// A non-owning doubly linked list of element pointers whose nodes come from blocks and are reused
// through a free list; every block goes back when the list becomes empty. A position is a node address
// and dies when its node is freed (including when the count returns to 0).
#pragma once

#include <cstddef>

#include "model/BaseObject.h"

struct CItemNode;
using ItemPosition = CItemNode*;

struct CItemNode {
  CItemNode* next;
  CItemNode* prev;
  void* element;
};

// Allocates node blocks; replaceable so that tests can make an allocation fail.
extern void* (*gNodeBlockAllocator)(std::size_t bytes);

class CItemList : public CBaseObject {
 public:
  explicit CItemList(int blockSize = 10);
  ~CItemList() override;
  CItemList(const CItemList&) = delete;
  CItemList& operator=(const CItemList&) = delete;

  int GetCount() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  ItemPosition GetHeadPosition() const { return head_; }
  ItemPosition GetTailPosition() const { return tail_; }

  void*& GetHead();
  void*& GetTail();
  void*& GetNext(ItemPosition& position);
  void* GetNext(ItemPosition& position) const;
  void*& GetPrev(ItemPosition& position);
  void*& GetAt(ItemPosition position);
  void* GetAt(ItemPosition position) const;

  ItemPosition AddHead(void* element);
  ItemPosition AddTail(void* element);
  void AddTailList(const CItemList& other);
  void* RemoveHead();
  void* RemoveTail();
  ItemPosition InsertBefore(ItemPosition position, void* element);
  ItemPosition InsertAfter(ItemPosition position, void* element);
  void RemoveAt(ItemPosition position);
  ItemPosition Find(const void* element, ItemPosition startAfter = nullptr) const;
  void RemoveAll();

  // Node blocks held; the list's allocation behaviour is observable through it.
  int GetBlockCount() const;

 private:
  CItemNode* NewNode(CItemNode* prev, CItemNode* next);
  void FreeNode(CItemNode* node);

  CItemNode* head_ = nullptr;
  CItemNode* tail_ = nullptr;
  int count_ = 0;
  CItemNode* free_ = nullptr;
  void* blocks_ = nullptr;
  int blockSize_;
};

// Owns its elements, which must be of the CBaseObject family: they are deleted from the tail towards
// the head when the list is destroyed; null elements are skipped.
class COwningItemList : public CItemList {
 public:
  COwningItemList() : CItemList(10) {}
  ~COwningItemList() override;
};
