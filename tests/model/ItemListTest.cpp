/*
 * Checks CItemList, a doubly linked list of untyped pointers, against a std::list reference after
 * every step of several scripts. It also covers search by identity, element references that write
 * back into the list, nodes drawn from blocks of ten, appending a list to itself, refusal to copy,
 * a failed block allocation, and the order in which the owning variant deletes its objects. Each
 * element is the address of a slot in gValues, so equal numbers give equal pointers.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <string>
#include <type_traits>
#include <vector>

#include "model/ItemList.h"
#include "platform/hostapi/HostFrame.h"
#include "tests/support/TestHost.h"

namespace {

// Indices up to 11 are used, so twenty slots give every element number its own address.
int gValues[20];
// A negative number gives null, so scripts can store null elements just as they store real ones.
void* E(int i) { return i < 0 ? nullptr : &gValues[i]; }

// One step of a script: the operation, an index into the current list (-1: null position) and the
// element's number (-1: a null element).
struct Step {
  enum Kind { AddHead, AddTail, InsertBefore, InsertAfter, RemoveHead, RemoveTail, RemoveAt } kind;
  int at = -1;
  int element = -1;
};

// Walks from the head by calling GetNext `at` times. For example, at = 2 makes two calls and
// returns the third node's position; a negative `at` gives the null position.
ItemPosition PositionAt(const CItemList& list, int at) {
  if (at < 0) return nullptr;
  ItemPosition position = list.GetHeadPosition();
  while (at-- > 0) list.GetNext(position);
  return position;
}

void Apply(CItemList& list, std::list<void*>& expected, const Step& step) {
  // An `at` of -1 points the reference at end(), the position that matches a null list position.
  auto where = step.at < 0 ? expected.end() : std::next(expected.begin(), step.at);
  switch (step.kind) {
    case Step::AddHead:
      list.AddHead(E(step.element));
      expected.push_front(E(step.element));
      break;
    case Step::AddTail:
      list.AddTail(E(step.element));
      expected.push_back(E(step.element));
      break;
    case Step::InsertBefore:
      EXPECT_EQ(list.GetAt(list.InsertBefore(PositionAt(list, step.at), E(step.element))),
                E(step.element));
      // A null position inserts at the head, so the reference inserts at begin() instead of end().
      expected.insert(step.at < 0 ? expected.begin() : where, E(step.element));
      break;
    case Step::InsertAfter:
      EXPECT_EQ(list.GetAt(list.InsertAfter(PositionAt(list, step.at), E(step.element))),
                E(step.element));
      // A null position inserts at the tail; otherwise the new element goes one past `where`.
      expected.insert(step.at < 0 ? expected.end() : std::next(where), E(step.element));
      break;
    case Step::RemoveHead: {
      void* removed = list.RemoveHead();
      // The scripts never remove from an empty list, so front() and back() are always valid here.
      EXPECT_EQ(removed, expected.front());
      expected.pop_front();
      break;
    }
    case Step::RemoveTail: {
      void* removed = list.RemoveTail();
      EXPECT_EQ(removed, expected.back());
      expected.pop_back();
      break;
    }
    case Step::RemoveAt:
      list.RemoveAt(PositionAt(list, step.at));
      expected.erase(where);
      break;
  }
}

// Compares count, emptiness, head and tail positions, a forward walk and a backward walk with the
// reference. ASSERT_EQ ends this helper early when the counts differ, so the walks never run on a
// list of the wrong length.
void ExpectSame(const CItemList& list, const std::list<void*>& expected) {
  ASSERT_EQ(list.GetCount(), static_cast<int>(expected.size()));
  EXPECT_EQ(list.IsEmpty(), expected.empty());
  EXPECT_EQ(list.GetHeadPosition() == nullptr, expected.empty());
  EXPECT_EQ(list.GetTailPosition() == nullptr, expected.empty());
  std::vector<void*> forward, backward;
  for (ItemPosition p = list.GetHeadPosition(); p != nullptr;) forward.push_back(list.GetNext(p));
  for (ItemPosition p = list.GetTailPosition(); p != nullptr;) {
    // Inserting each element at the front reverses the backward walk, so it should equal the
    // forward walk.
    backward.insert(backward.begin(), const_cast<CItemList&>(list).GetPrev(p));
  }
  EXPECT_EQ(forward, std::vector<void*>(expected.begin(), expected.end()));
  EXPECT_EQ(backward, forward);
  if (expected.empty()) {
    // An empty list must have given all its node blocks back.
    EXPECT_EQ(list.GetBlockCount(), 0);
  }
}

TEST(ItemList, ScriptsMatchAReferenceListAfterEveryStep) {
  using S = Step;
  // In script 1, InsertBefore(null, 1) gives [1], InsertAfter(null, 2) gives [1,2],
  // InsertBefore(1, 3) gives [1,3,2], InsertAfter(0, 4) gives [1,4,3,2], InsertAfter(3, 5) gives
  // [1,4,3,2,5] and InsertBefore(0, 6) gives [6,1,4,3,2,5]. Script 0 empties the list and then
  // adds to it again, and script 2 stores and removes nulls.
  const std::vector<std::vector<Step>> scripts = {
      {{S::AddTail, -1, 1},
       {S::AddTail, -1, 2},
       {S::AddHead, -1, 0},
       {S::RemoveAt, 1},
       {S::RemoveAt, 1},
       {S::RemoveAt, 0},
       {S::AddHead, -1, 3}},
      {{S::InsertBefore, -1, 1},
       {S::InsertAfter, -1, 2},
       {S::InsertBefore, 1, 3},
       {S::InsertAfter, 0, 4},
       {S::InsertAfter, 3, 5},
       {S::InsertBefore, 0, 6}},
      {{S::AddTail, -1, -1},
       {S::AddHead, -1, 1},
       {S::AddTail, -1, -1},
       {S::RemoveHead},
       {S::RemoveTail},
       {S::RemoveTail},
       {S::AddTail, -1, 2}},
      {{S::AddTail, -1, 1},
       {S::AddTail, -1, 2},
       {S::AddTail, -1, 3},
       {S::RemoveAt, 2},
       {S::AddTail, -1, 4},
       {S::RemoveAt, 0},
       {S::InsertBefore, 1, 5},
       {S::RemoveHead},
       {S::RemoveHead},
       {S::RemoveHead}},
  };
  for (size_t s = 0; s < scripts.size(); ++s) {
    SCOPED_TRACE("script " + std::to_string(s));
    CItemList list;
    std::list<void*> expected;
    for (size_t i = 0; i < scripts[s].size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      Apply(list, expected, scripts[s][i]);
      ExpectSame(list, expected);
    }
  }
}

// Find compares pointers, so the null element can be found too. A start position is itself
// skipped: searching after the tail finds nothing.
TEST(ItemList, FindMatchesByIdentityAfterTheStart) {
  CItemList list;
  ItemPosition first = list.AddTail(E(1));
  ItemPosition null = list.AddTail(nullptr);
  ItemPosition second = list.AddTail(E(1));
  ItemPosition tail = list.AddTail(E(2));
  EXPECT_EQ(list.Find(E(1)), first);
  // The search begins after `first`, so it reaches the second node holding the same pointer.
  EXPECT_EQ(list.Find(E(1), first), second);
  EXPECT_EQ(list.Find(nullptr), null);
  EXPECT_EQ(list.Find(E(2), tail), nullptr);
  EXPECT_EQ(list.Find(E(3)), nullptr);
}

TEST(ItemList, ReferencesWriteThroughToTheList) {
  CItemList list;
  list.AddTail(E(1));
  ItemPosition tail = list.AddTail(E(2));
  list.GetHead() = E(3);
  EXPECT_EQ(list.GetAt(list.GetHeadPosition()), E(3));
  list.GetTail() = E(4);
  EXPECT_EQ(list.GetAt(tail), E(4));
  ItemPosition p = list.GetHeadPosition();
  // GetNext returns the head's slot and then moves p on to the tail, so the write lands in the
  // head.
  list.GetNext(p) = E(5);
  EXPECT_EQ(p, tail);
  // GetPrev returns the tail's slot, where p now is, and moves p back, so E(6) lands in the tail.
  list.GetPrev(p) = E(6);
  EXPECT_EQ(list.GetHead(), E(5));
  EXPECT_EQ(list.GetTail(), E(6));
}

// Ten nodes fill one block. A node freed by RemoveHead is used again before a new block is taken,
// and removing the last element gives every block back.
TEST(ItemList, NodesComeFromBlocksOfTenThatGoBackWhenEmpty) {
  CItemList list;
  EXPECT_EQ(list.GetBlockCount(), 0);
  for (int i = 0; i < 10; ++i) list.AddTail(E(i));
  EXPECT_EQ(list.GetBlockCount(), 1);
  list.RemoveHead();
  list.AddTail(E(10));  // reuses the freed node
  EXPECT_EQ(list.GetBlockCount(), 1);
  list.AddTail(E(11));
  EXPECT_EQ(list.GetBlockCount(), 2);
  while (!list.IsEmpty()) list.RemoveTail();
  EXPECT_EQ(list.GetBlockCount(), 0);
  list.AddHead(E(0));
  EXPECT_EQ(list.GetBlockCount(), 1);
}

// The other list keeps its two elements. Appending the list to itself copies its three elements
// once, [1,2,3] to [1,2,3,1,2,3], rather than also copying the ones it has just appended.
TEST(ItemList, AddTailListAppendsInOrderAndCopiesItselfOnce) {
  CItemList list, other;
  list.AddTail(E(1));
  other.AddTail(E(2));
  other.AddTail(E(3));
  list.AddTailList(other);
  EXPECT_EQ(other.GetCount(), 2);
  list.AddTailList(list);
  std::list<void*> expected = {E(1), E(2), E(3), E(1), E(2), E(3)};
  ExpectSame(list, expected);
}

TEST(ItemList, CannotBeCopied) {
  static_assert(!std::is_copy_constructible_v<CItemList> && !std::is_copy_assignable_v<CItemList>);
}

// Ten elements fill the first block, so the eleventh AddTail needs a new block from the allocator,
// which here returns null.
TEST(ItemList, AFailedBlockAllocationRaisesOutOfMemory) {
  TestHost host;
  CItemList list;
  for (int i = 0; i < 10; ++i) list.AddTail(E(i));
  auto* allocator = gNodeBlockAllocator;
  gNodeBlockAllocator = [](std::size_t) -> void* { return nullptr; };
  auto code = RunGuarded([&] { list.AddTail(E(10)); });
  // The real allocator is put back before the list has to grow again.
  gNodeBlockAllocator = allocator;
  EXPECT_EQ(code, kErrNoMemory);
  // The failed AddTail leaves the list as it was, with 10 elements.
  EXPECT_EQ(list.GetCount(), 10);
  list.AddTail(E(10));
  EXPECT_EQ(list.GetCount(), 11);
}

// Appends its id to the shared log when destroyed, so the log records the order of deletion.
struct Logged : CBaseObject {
  Logged(std::string& log, char id) : log(log), id(id) {}
  ~Logged() override { log += id; }
  std::string& log;
  char id;
};

TEST(OwningItemList, DeletesFromTailToHeadSkippingNulls) {
  std::string log;
  {
    COwningItemList list;
    list.AddTail(static_cast<CBaseObject*>(new Logged(log, 'a')));
    list.AddTail(nullptr);
    list.AddTail(static_cast<CBaseObject*>(new Logged(log, 'b')));
    list.AddTail(static_cast<CBaseObject*>(new Logged(log, 'c')));
    list.AddTail(nullptr);
  }
  // Objects added as a, b, c are deleted as c, b, a: tail to head, with the nulls skipped.
  EXPECT_EQ(log, "cba");
}

}  // namespace
