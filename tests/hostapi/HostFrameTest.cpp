/*
 * Exercises the host's exception frames. A raise lands in the innermost frame with its code, and a
 * HostFrame pops once on each exit path it is given. RunGuarded turns a raise or a bad_alloc into
 * a code. An entry the host does not serve raises kErrBadArgument, and host allocations are
 * counted.
 */
#include <gtest/gtest.h>

#include <new>

#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/HostFrame.h"
#include "tests/support/TestHost.h"

namespace {

class HostFrameTest : public ::testing::Test {
 protected:
  TestHost test;
};

TEST_F(HostFrameTest, RaiseReachesTheInnermostFrameWithItsCode) {
  std::optional<ErrorCode> inner;
  const std::optional<ErrorCode> outer = RunGuarded([&] {
    // The inner guard catches this code, so the outer lambda goes on. A depth of 1 afterwards
    // shows the inner frame was popped.
    inner = RunGuarded([] { HostRaise(0x20010018); });
    EXPECT_EQ(test.host().FrameDepth(), 1u);
    HostRaise(7);
  });
  EXPECT_EQ(inner, 0x20010018);
  EXPECT_EQ(outer, 7);
  EXPECT_EQ(test.host().FrameDepth(), 0u);
}

TEST_F(HostFrameTest, TheHostStoresTheCodeInTheInnermostFrameRecord) {
  // Raw frame records are pushed directly. The raise writes its code only into the last one
  // pushed, and the pops undo both pushes in reverse order.
  ExceptionFrame outer{}, inner{};
  CallHost<base::PushFrame>(&outer);
  CallHost<base::PushFrame>(&inner);
  EXPECT_THROW(CallHost<base::Raise>(42), HostError);
  EXPECT_EQ(inner.code, 42);
  EXPECT_EQ(outer.code, 0);
  EXPECT_EQ(CallHost<base::CurrentErrorCode>(), 42);
  CallHost<base::PopFrame>();
  CallHost<base::PopFrame>();
}

TEST_F(HostFrameTest, EveryExitPathPopsExactlyOnce) {
  auto earlyReturn = [&](bool leave) -> int {
    HostFrame frame;
    EXPECT_EQ(test.host().FrameDepth(), 1u);
    if (leave) return 1;
    return 2;
  };
  EXPECT_EQ(earlyReturn(true), 1);
  EXPECT_EQ(earlyReturn(false), 2);
  EXPECT_EQ(test.host().FrameDepth(), 0u);

  EXPECT_FALSE(RunGuarded([] {}));
  EXPECT_EQ(RunGuarded([] { HostRaise(3); }), 3);
  // A bad_alloc thrown inside the guard comes out as kErrNoMemory, not as a C++ exception.
  EXPECT_EQ(RunGuarded([] { throw std::bad_alloc(); }), kErrNoMemory);
  EXPECT_EQ(test.host().FrameDepth(), 0u);
}

TEST_F(HostFrameTest, AnEntryTheHostDoesNotServeRaisesBadArgument) {
  using Unserved = HostEntry<TableId::Cos, 250, void()>;
  EXPECT_EQ(RunGuarded([] { CallHost<Unserved>(); }), kErrBadArgument);
  EXPECT_EQ(test.host().CurrentError(), kErrBadArgument);
}

TEST_F(HostFrameTest, HostMemoryIsCounted) {
  void* block = CallHost<acrosupport::Allocate>(16);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(test.host().LiveBlocks(), 1u);
  CallHost<acrosupport::Free>(block);
  EXPECT_EQ(test.host().LiveBlocks(), 0u);
}

// Without a TestHost the entry table is unfilled, so even PopFrame throws HostError.
TEST(HostFrameWithoutHost, AnUnfilledTableRaisesWithoutAHost) {
  EXPECT_THROW(CallHost<base::PopFrame>(), HostError);
}

}  // namespace
