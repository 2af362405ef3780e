/*
 * Implements the list on nodes carved from blocks of blockSize_ nodes. gNodeBlockAllocator
 * supplies the blocks, and a header link chains each one into blocks_. NewNode takes a node from
 * the free list and refills that list from a fresh block when it is empty. FreeNode puts a node
 * back, and once the count reaches 0 RemoveAll returns every block to the pool. Inserts and
 * removals only relink next and prev and keep head_ and tail_ in step.
 */
#include "model/ItemList.h"

#include <cassert>
#include <new>

#include "model/ObjectPool.h"
#include "platform/hostapi/HostFrame.h"

namespace {

void* AllocatePooledBlock(std::size_t bytes) {
  // A bad_alloc from the pool becomes null, so that AllocNodeBlock raises kErrNoMemory through the
  // host instead.
  try {
    return PoolAllocate(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void* (*gNodeBlockAllocator)(std::size_t bytes) = AllocatePooledBlock;

namespace {

// A block is a link to the next block followed by its nodes.
struct NodeBlock {
  NodeBlock* next;
};

CItemNode* BlockNodes(NodeBlock* block) { return reinterpret_cast<CItemNode*>(block + 1); }

// All blocks of one list share blockSize_, so FreeNodeBlocks can recompute each block's byte
// count: one link plus count three-pointer nodes.
std::size_t NodeBlockBytes(int count) { return sizeof(NodeBlock) + count * sizeof(CItemNode); }

NodeBlock* AllocNodeBlock(void*& chain, int count) {
  auto* block = static_cast<NodeBlock*>(gNodeBlockAllocator(NodeBlockBytes(count)));
  if (block == nullptr) HostRaise(kErrNoMemory);
  // New blocks go to the front of the chain. The order does not matter, because each block is only
  // ever freed whole.
  block->next = static_cast<NodeBlock*>(chain);
  chain = block;
  return block;
}

void FreeNodeBlocks(void* first, int count) {
  for (auto* block = static_cast<NodeBlock*>(first); block != nullptr;) {
    // The link is read before the free because it lives inside the block.
    NodeBlock* next = block->next;
    PoolFree(block, NodeBlockBytes(count));
    block = next;
  }
}

}  // namespace

CItemList::CItemList(int blockSize) : blockSize_(blockSize) {}

CItemList::~CItemList() { RemoveAll(); }

void CItemList::RemoveAll() {
  FreeNodeBlocks(blocks_, blockSize_);
  // The free list points into the blocks just freed, so it must be dropped with them.
  head_ = tail_ = free_ = nullptr;
  blocks_ = nullptr;
  count_ = 0;
}

int CItemList::GetBlockCount() const {
  int blocks = 0;
  for (auto* block = static_cast<NodeBlock*>(blocks_); block != nullptr; block = block->next)
    ++blocks;
  return blocks;
}

CItemNode* CItemList::NewNode(CItemNode* prev, CItemNode* next) {
  if (free_ == nullptr) {
    // Only reached when every node is in use. One new block supplies blockSize_ nodes.
    CItemNode* nodes = BlockNodes(AllocNodeBlock(blocks_, blockSize_));
    // Threaded back to front so that nodes are handed out in the order they lie in the block.
    for (int i = blockSize_ - 1; i >= 0; --i) {
      nodes[i].next = free_;
      free_ = &nodes[i];
    }
  }
  CItemNode* node = free_;
  free_ = node->next;
  node->prev = prev;
  node->next = next;
  // Callers store the element after the node is handed back.
  node->element = nullptr;
  ++count_;
  return node;
}

void CItemList::FreeNode(CItemNode* node) {
  node->next = free_;
  free_ = node;
  // The node just pushed onto free_ is discarded too when the count reaches 0, since the empty
  // list keeps no memory.
  if (--count_ == 0) RemoveAll();
}

ItemPosition CItemList::AddHead(void* element) {
  CItemNode* node = NewNode(nullptr, head_);
  node->element = element;
  if (head_ != nullptr) {
    head_->prev = node;
  } else {
    tail_ = node;
  }
  head_ = node;
  return node;
}

ItemPosition CItemList::AddTail(void* element) {
  CItemNode* node = NewNode(tail_, nullptr);
  node->element = element;
  if (tail_ != nullptr) {
    tail_->next = node;
  } else {
    head_ = node;
  }
  tail_ = node;
  return node;
}

void CItemList::AddTailList(const CItemList& other) {
  // Counted first, so appending a list to itself copies each element once.
  CItemNode* node = other.head_;
  for (int left = other.count_; left > 0; --left, node = node->next) AddTail(node->element);
}

void* CItemList::RemoveHead() {
  // The list must not be empty.
  assert(head_ != nullptr);
  CItemNode* node = head_;
  void* element = node->element;
  head_ = node->next;
  if (head_ != nullptr) {
    head_->prev = nullptr;
  } else {
    tail_ = nullptr;
  }
  FreeNode(node);
  return element;
}

void* CItemList::RemoveTail() {
  assert(tail_ != nullptr);
  CItemNode* node = tail_;
  void* element = node->element;
  tail_ = node->prev;
  if (tail_ != nullptr) {
    tail_->next = nullptr;
  } else {
    head_ = nullptr;
  }
  FreeNode(node);
  return element;
}

ItemPosition CItemList::InsertBefore(ItemPosition position, void* element) {
  if (position == nullptr) return AddHead(element);
  CItemNode* node = NewNode(position->prev, position);
  node->element = element;
  if (position->prev != nullptr) {
    position->prev->next = node;
  } else {
    head_ = node;
  }
  position->prev = node;
  return node;
}

ItemPosition CItemList::InsertAfter(ItemPosition position, void* element) {
  if (position == nullptr) return AddTail(element);
  CItemNode* node = NewNode(position, position->next);
  node->element = element;
  if (position->next != nullptr) {
    position->next->prev = node;
  } else {
    tail_ = node;
  }
  position->next = node;
  return node;
}

void CItemList::RemoveAt(ItemPosition position) {
  assert(position != nullptr);
  if (position == head_) {
    head_ = position->next;
  } else {
    // A node that is not the head always has a predecessor, and likewise a node that is not the
    // tail has a successor.
    position->prev->next = position->next;
  }
  if (position == tail_) {
    tail_ = position->prev;
  } else {
    position->next->prev = position->prev;
  }
  FreeNode(position);
}

ItemPosition CItemList::Find(const void* element, ItemPosition startAfter) const {
  // The search begins after startAfter, so passing the last result finds the next occurrence.
  // Elements match by address only.
  for (CItemNode* node = startAfter != nullptr ? startAfter->next : head_; node != nullptr;
       node = node->next) {
    if (node->element == element) return node;
  }
  return nullptr;
}

COwningItemList::~COwningItemList() {
  while (!IsEmpty()) delete static_cast<CBaseObject*>(RemoveTail());
}
