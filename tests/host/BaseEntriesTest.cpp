/*
 * Drives the base entries through CallHost against a new TestHost for each test. It covers the
 * atom table that maps strings to numbers and its upper limit, wrapping a plug-in procedure so
 * both sides can call it, finding entry tables by atom and version, and capability queries.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/hostapi/HostFrame.h"
#include "tests/support/TestHost.h"

namespace {

class BaseEntriesTest : public ::testing::Test {
 protected:
  // Each test gets its own host, so atom numbering starts over; the exhaustion test depends on
  // this when it expects "atom0" to be atom 1.
  TestHost test;
};

TEST_F(BaseEntriesTest, AtomsAreStableAndRoundTrip) {
  const Atom font = CallHost<base::AtomFromString>("Font");
  const Atom empty = CallHost<base::AtomFromString>("");
  EXPECT_NE(font, 0);
  EXPECT_NE(font, empty);
  // A separate string with the same contents, so the lookup must match by contents and not by the
  // literal's pointer.
  const std::string again = "Font";
  EXPECT_EQ(CallHost<base::AtomFromString>(again.c_str()), font);
  EXPECT_STREQ(CallHost<base::StringFromAtom>(font), "Font");
  EXPECT_STREQ(CallHost<base::StringFromAtom>(empty), "");
  EXPECT_LT(font, empty) << "atoms are numbered in order of first use";
  // 0xFFFF has not been handed out in this host, so it is refused rather than answered with some
  // string.
  EXPECT_EQ(RunGuarded([] { CallHost<base::StringFromAtom>(0xFFFF); }), kErrBadArgument);
}

TEST_F(BaseEntriesTest, ExhaustingTheAtomsRaisesInsteadOfWrapping) {
  Atom last = 0;
  const auto raised = RunGuarded([&] {
    // The loop has no exit of its own: it ends only when AtomFromString raises inside RunGuarded,
    // and last then holds the final atom that was returned.
    for (int i = 0;; ++i)
      last = CallHost<base::AtomFromString>(("atom" + std::to_string(i)).c_str());
  });
  EXPECT_EQ(raised, kErrNoMemory);
  // The last atom handed out is 0xFFFF; the next request raises instead of wrapping round or
  // reusing a number.
  EXPECT_EQ(last, 0xFFFF);
  EXPECT_STREQ(CallHost<base::StringFromAtom>(1), "atom0");
  EXPECT_EQ(CallHost<base::AtomFromString>("atom0"), 1) << "existing atoms still answer";
}

// Bumps the caller's counter and returns true, so a call through the wrapper can be checked both
// by its result and by its side effect.
HostBool CountCalls(int* calls) {
  ++*calls;
  return true;
}

TEST_F(BaseEntriesTest, AWrappedProcedureIsCallableByBothSides) {
  const HostProc wrapped =
      CallHost<base::WrapProc>(gPlugInId, reinterpret_cast<HostProc>(&CountCalls));
  int calls = 0;
  // The wrapper is called directly, cast back to CountCalls's own signature, so the argument and
  // result must pass through unchanged.
  EXPECT_TRUE(reinterpret_cast<HostBool (*)(int*)>(wrapped)(&calls));
  EXPECT_EQ(calls, 1);
}

TEST_F(BaseEntriesTest, TablesAreFoundByNameAtTheSupportedVersion) {
  for (const char* name : {"AcroSupport", "Cos", "PDModel", "AcroView", "Win"}) {
    EXPECT_NE(CallHost<base::GetTable>(CallHost<base::AtomFromString>(name), kHostTableVersion),
              nullptr)
        << name;
  }
  const Atom cos = CallHost<base::AtomFromString>("Cos");
  // One version above the supported one finds no table, and "Base" names no table at all.
  EXPECT_EQ(CallHost<base::GetTable>(cos, kHostTableVersion + 1), nullptr);
  EXPECT_EQ(CallHost<base::GetTable>(CallHost<base::AtomFromString>("Base"), kHostTableVersion),
            nullptr);
  EXPECT_TRUE(CallHost<base::HasCapability>("CanEdit"));
  EXPECT_FALSE(CallHost<base::HasCapability>("CanFly"));
}

}  // namespace
