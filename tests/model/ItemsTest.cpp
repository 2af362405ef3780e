/*
 * Checks that Items<T> walks a CItemList in order, giving each element as a T* (nulls and
 * duplicates included), and that the body of the loop may remove the element it is on without
 * breaking the walk.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/ItemList.h"
#include "model/Items.h"

namespace {

int gValues[6];

TEST(Items, WalksTheElementsInOrderAsTheTypeNamed) {
  const std::vector<std::vector<int*>> cases = {
      {}, {&gValues[0]}, {&gValues[2], nullptr, &gValues[1], &gValues[2]}};
  for (const std::vector<int*>& elements : cases) {
    SCOPED_TRACE(elements.size());
    CItemList list;
    for (int* e : elements) list.AddTail(e);
    std::vector<int*> walked;
    for (int* e : Items<int>(list)) walked.push_back(e);
    EXPECT_EQ(walked, elements);
    std::vector<const int*> walkedConst;
    for (const int* e : Items<const int>(list)) walkedConst.push_back(e);
    EXPECT_EQ(walkedConst, std::vector<const int*>(elements.begin(), elements.end()));
  }
}

TEST(Items, TheBodyMayRemoveTheElementItIsOn) {
  CItemList list;
  for (int& value : gValues) list.AddTail(&value);
  std::vector<int*> walked;
  for (int* e : Items<int>(list)) {
    walked.push_back(e);
    // The even slots 0, 2 and 4 are removed while they are visited, yet the walk still visits all
    // six.
    if ((e - gValues) % 2 == 0) list.RemoveAt(list.Find(e));
  }
  EXPECT_EQ(walked.size(), std::size(gValues));
  std::vector<int*> left;
  for (int* e : Items<int>(list)) left.push_back(e);
  EXPECT_EQ(left, (std::vector<int*>{&gValues[1], &gValues[3], &gValues[5]}));
  // Emptying the list gives its node blocks back while the walk is still on the last element.
  for (int* e : Items<int>(list)) list.RemoveAt(list.Find(e));
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetBlockCount(), 0);
}

}  // namespace
