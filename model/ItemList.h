// A non-owning doubly linked list of element pointers whose nodes come from blocks and are reused
// through a free list; every block goes back when the list becomes empty. A position is a node
// address and dies when its node is freed (including when the count returns to 0).
#pragma once

#include <cassert>
#include <cstddef>

#include "model/BaseObject.h"

struct CItemNode;
using ItemPosition = CItemNode*;

struct CItemNode {
  CItemNode* next;
  CItemNode* prev;
  void* element;
};

// Allocates node blocks from the object pool, null when there is no memory; tests replace it to
// make an allocation fail. Blocks go back to the pool.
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

  // Inline: every walk over a page's phrases steps through them.
  void*& GetHead() {
    assert(head_ != nullptr);
    return head_->element;
  }
  void*& GetTail() {
    assert(tail_ != nullptr);
    return tail_->element;
  }
  void*& GetNext(ItemPosition& position) { return Step(position, position->next); }
  void* GetNext(ItemPosition& position) const { return Step(position, position->next); }
  void*& GetPrev(ItemPosition& position) { return Step(position, position->prev); }
  void*& GetAt(ItemPosition position) { return position->element; }
  void* GetAt(ItemPosition position) const { return position->element; }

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
  static void*& Step(ItemPosition& position, CItemNode* to) {
    CItemNode* node = position;
    position = to;
    return node->element;
  }
  CItemNode* NewNode(CItemNode* prev, CItemNode* next);
  void FreeNode(CItemNode* node);

  CItemNode* head_ = nullptr;
  CItemNode* tail_ = nullptr;
  int count_ = 0;
  CItemNode* free_ = nullptr;
  void* blocks_ = nullptr;
  int blockSize_;
};

// Owns its elements, which must be of the CBaseObject family: they are deleted from the tail
// towards the head when the list is destroyed; null elements are skipped.
class COwningItemList : public CItemList {
 public:
  COwningItemList() : CItemList(10) {}
  ~COwningItemList() override;
};
