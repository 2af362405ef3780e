#include <gtest/gtest.h>

#include <vector>

#include "platform/host/CosHandleTable.h"
#include "tests/support/TestHost.h"

namespace {

class CosHandleTableTest : public ::testing::Test {
 protected:
  ~CosHandleTableTest() override {
    for (pdf_obj* object : objects) pdf_drop_obj(ctx, object);
  }
  pdf_obj* NewObject() { return objects.emplace_back(pdf_new_int(ctx, objects.size())); }

  TestHost test;
  fz_context* ctx = test.host().Engine().Context();
  std::vector<pdf_obj*> objects;
};

// A value given up frees its slot: handing out and giving up values one at a time, as a long
// session of saves does, keeps reusing the one slot instead of counting towards the last handle.
TEST_F(CosHandleTableTest, AGivenUpHandleFreesItsSlotForTheNextObject) {
  CosHandleTable table(ctx);
  for (int i = 0; i < 1000; ++i) {
    pdf_obj* object = NewObject();
    const std::uint32_t handle = table.Add(object);
    ASSERT_EQ(handle & 0xFFFFFF, 1u) << i;
    ASSERT_EQ(table.Find(handle), object) << i;
    ASSERT_TRUE(table.Release(handle)) << i;
    ASSERT_EQ(table.Find(handle), nullptr) << i;
  }
  EXPECT_EQ(table.Size(), 0u);
}

// A stale handle never reaches the object that took its slot, nor releases it.
TEST_F(CosHandleTableTest, AStaleHandleFindsNothingAfterItsSlotIsTakenAgain) {
  CosHandleTable table(ctx);
  pdf_obj* kept = NewObject();
  const std::uint32_t held = table.Add(kept);
  const std::uint32_t stale = table.Add(NewObject());
  ASSERT_TRUE(table.Release(stale));
  pdf_obj* next = NewObject();
  const std::uint32_t fresh = table.Add(next);
  EXPECT_NE(fresh, stale);
  EXPECT_EQ(table.Find(stale), nullptr);
  EXPECT_FALSE(table.Release(stale));
  EXPECT_EQ(table.Find(fresh), next);
  EXPECT_EQ(table.Find(held), kept);
  // The same object handed out twice keeps one handle until both are given up.
  EXPECT_EQ(table.Add(next), fresh);
  EXPECT_TRUE(table.Release(fresh));
  EXPECT_EQ(table.Find(fresh), next);
  EXPECT_TRUE(table.Release(fresh));
  EXPECT_EQ(table.Find(fresh), nullptr);
  EXPECT_EQ(table.Size(), 1u);
}

// Handles found again by their object after many others were given up in between: every object
// still out keeps its one handle however the ones around it came and went.
TEST_F(CosHandleTableTest, ObjectsStillOutKeepTheirHandlesAsOthersAreGivenUp) {
  struct Case {
    const char* name;
    int count, givenUpEvery;
  } cases[] = {{"every second", 5000, 2}, {"every third", 5000, 3}, {"all but a few", 3000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CosHandleTable table(ctx);
    std::vector<pdf_obj*> made;
    std::vector<std::uint32_t> handles;
    for (int i = 0; i < c.count; ++i) handles.push_back(table.Add(made.emplace_back(NewObject())));
    std::size_t out = made.size();
    for (int i = 0; i < c.count; ++i) {
      if (i % c.givenUpEvery != 0 || i % 997 == 1) continue;
      ASSERT_TRUE(table.Release(handles[i])) << i;
      --out;
    }
    ASSERT_EQ(table.Size(), out);
    for (int i = 0; i < c.count; ++i) {
      const bool givenUp = i % c.givenUpEvery == 0 && i % 997 != 1;
      ASSERT_EQ(table.Find(handles[i]), givenUp ? nullptr : made[i]) << i;
      if (givenUp) continue;
      ASSERT_EQ(table.Add(made[i]), handles[i]) << i;
      ASSERT_TRUE(table.Release(handles[i])) << i;
    }
    EXPECT_EQ(table.Size(), out);
  }
}

}  // namespace
