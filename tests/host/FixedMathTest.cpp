/*
 * Checks the host's 16.16 fixed-point arithmetic, reached through CallHost: multiplying,
 * concatenating and inverting matrices, and mapping points and rectangles. Each test holds a
 * TestHost for its whole body. The cases fix three behaviours: half a step rounds toward
 * +infinity, results beyond the Fixed range saturate at its limits, and a concatenation applies
 * its last matrix first.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/HostFrame.h"
#include "tests/support/TestHost.h"

namespace {

// Scales by 65536 and truncates toward zero, so F(1.5) is 98304; this is exact for the halves and
// quarters used here.
constexpr Fixed F(double value) { return static_cast<Fixed>(value * 65536.0); }

class FixedMathTest : public ::testing::Test {
 protected:
  // Built before each test body and destroyed after it, so a host exists for every CallHost in the
  // test.
  TestHost test;
};

TEST_F(FixedMathTest, MultiplyRoundsAndSaturates) {
  constexpr Fixed kMax = std::numeric_limits<Fixed>::max();
  constexpr Fixed kMin = std::numeric_limits<Fixed>::min();
  // Raw 1 times raw 0x8000 is half of one 1/65536 step. 30000 x 30000 is 9e8, far past the largest
  // Fixed (just under 32768), so it clamps to kMax, or to kMin when one factor is negative.
  const struct {
    Fixed a, b, product;
  } cases[] = {
      {F(2), F(3), F(6)},
      {F(-1.5), F(2), F(-3)},
      {F(0.5), F(0.5), F(0.25)},
      {1, 0x8000, 1},  // half of the smallest step rounds up
      {1, 0x7FFF, 0},
      {-1, 0x8000, 0},  // ... and toward +infinity for negatives
      {F(30000), F(30000), kMax},
      {F(-30000), F(30000), kMin},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CallHost<acrosupport::FixedMultiply>(c.a, c.b), c.product) << c.a << " x " << c.b;
  }
}

TEST_F(FixedMathTest, ConcatAppliesTheSecondMatrixFirst) {
  const FixedMatrix scale{F(2), 0, 0, F(2), 0, 0};
  const FixedMatrix translate{F(1), 0, 0, F(1), F(10), F(20)};
  FixedMatrix out{};
  CallHost<acrosupport::ConcatMatrix>(&out, &scale, &translate);
  // translate first, then scale: (x + 10) * 2
  EXPECT_TRUE((out == FixedMatrix{F(2), 0, 0, F(2), F(20), F(40)}));
  // With the arguments reversed, scale acts first and the translation is added unscaled, so the
  // offset stays (10, 20).
  CallHost<acrosupport::ConcatMatrix>(&out, &translate, &scale);
  EXPECT_TRUE((out == FixedMatrix{F(2), 0, 0, F(2), F(10), F(20)}));

  // A form at (5, 5) under a page CTM that scales by 2: the form's origin lands at (10, 10).
  const FixedMatrix form{F(1), 0, 0, F(1), F(5), F(5)};
  CallHost<acrosupport::ConcatMatrix>(&out, &scale, &form);
  FixedPoint origin{0, 0}, mapped{};
  CallHost<acrosupport::TransformPoint>(&mapped, &out, &origin);
  EXPECT_EQ(mapped.h, F(10));
  EXPECT_EQ(mapped.v, F(10));
}

TEST_F(FixedMathTest, TransformedPointsRoundAndSaturate) {
  constexpr Fixed kMax = std::numeric_limits<Fixed>::max();
  constexpr Fixed kMin = std::numeric_limits<Fixed>::min();
  // Each result is a·x + c·y + h and b·x + d·y + v. In the first case h is 2·1.5 + (-1)·(-2) + 10
  // = 15 and v is 1.5 + 3·(-2) + 20 = 15.5. With raw 1 on the diagonal a point shrinks to 1/65536,
  // so 0x8000 becomes half a step. In the fifth case kMin·kMin twice is 2^63, one past the largest
  // 64-bit value, and it still gives kMax.
  const struct {
    FixedMatrix m;
    FixedPoint p;
    Fixed h, v;
  } cases[] = {
      {{F(2), F(1), F(-1), F(3), F(10), F(20)}, {F(1.5), F(-2)}, F(15), F(15.5)},
      {{1, 0, 0, 1, 0, 0}, {0x8000, -0x8000}, 1, 0},  // half a step rounds up
      {{1, 0, 0, 1, 0, 0}, {-0x8001, 0x7FFF}, -1, 0},
      {{kMax, kMin, kMax, kMin, 0, 0}, {kMax, kMax}, kMax, kMin},  // products beyond 64 bits
      {{kMin, 0, kMin, 0, 0, 0}, {kMin, kMin}, kMax, 0},
      {{F(1), 0, 0, F(1), kMax, kMin}, {F(1), F(-1)}, kMax, kMin},  // offset at the limit
  };
  for (const auto& c : cases) {
    FixedPoint out{};
    CallHost<acrosupport::TransformPoint>(&out, &c.m, &c.p);
    EXPECT_EQ(out.h, c.h) << c.p.h << ", " << c.p.v;
    EXPECT_EQ(out.v, c.v) << c.p.h << ", " << c.p.v;
  }
}

TEST_F(FixedMathTest, InvertInPlaceAndRaiseOnSingular) {
  FixedMatrix m{F(2), 0, 0, F(4), F(10), F(-8)};
  // m is both output and input. The offsets become -(10·0.5) = -5 and -(-8·0.25) = 2.
  CallHost<acrosupport::InvertMatrix>(&m, &m);
  EXPECT_TRUE((m == FixedMatrix{F(0.5), 0, 0, F(0.25), F(-5), F(2)}));

  const FixedMatrix rotate{0, F(1), F(-1), 0, F(3), F(4)};
  FixedMatrix inverse{}, product{};
  CallHost<acrosupport::InvertMatrix>(&inverse, &rotate);
  // Concatenating the inverse with the rotation must give the identity exactly, with no rounding
  // left in the offsets.
  CallHost<acrosupport::ConcatMatrix>(&product, &inverse, &rotate);
  EXPECT_TRUE((product == FixedMatrix{F(1), 0, 0, F(1), 0, 0}));

  // Its determinant is 1·4 - 2·2 = 0, so inversion raises kErrBadArgument and the output keeps its
  // old value.
  const FixedMatrix singular{F(1), F(2), F(2), F(4), 0, 0};
  FixedMatrix untouched{F(7), 0, 0, F(7), 0, 0};
  EXPECT_EQ(RunGuarded([&] { CallHost<acrosupport::InvertMatrix>(&untouched, &singular); }),
            kErrBadArgument);
  EXPECT_EQ(untouched.a, F(7));
}

TEST_F(FixedMathTest, TransformedRectanglesAreNormalised) {
  constexpr Fixed kMax = std::numeric_limits<Fixed>::max();
  constexpr Fixed kMin = std::numeric_limits<Fixed>::min();
  // FixedRect fields are left, top, right, bottom, with top above bottom. unit is the square from
  // (0,0) to (1,1).
  const FixedRect unit{0, F(1), F(1), 0};
  // Each result is the bounding box of the four mapped corners. Under the quarter turn x' = -3y
  // and y' = 2x, so (1,1) goes to (-3,2) and the box spans -3..0 by 0..2. In the last case kMax
  // plus 0.5 clamps to kMax while -2 + kMax stays kMax - F(2), and y - 1 gives -0.5 and -1.5.
  const struct {
    FixedMatrix m;
    FixedRect in;
    FixedRect box;
  } cases[] = {
      {{F(1), 0, 0, F(1), F(5), F(6)}, unit, {F(5), F(7), F(6), F(6)}},
      {{F(-1), 0, 0, F(-1), 0, 0}, unit, {F(-1), 0, 0, F(-1)}},         // turned half round
      {{0, F(2), F(-3), 0, 0, 0}, unit, {F(-3), F(2), 0, 0}},           // quarter turn with scale
      {{F(1), F(1), F(-1), F(1), 0, 0}, unit, {F(-1), F(2), F(1), 0}},  // 45 degrees, bounding box
      // Each corner rounds and saturates on its own: sums beyond 64 bits, an offset at the limit.
      {{kMax, kMin, kMax, kMin, 0, 0}, {kMin, kMax, kMax, 0}, {kMin, kMax, kMax, kMin}},
      {{F(1), 0, 0, F(1), kMax, F(-1)},
       {F(-2), F(0.5), 0x8000, -0x8000},
       {kMax - F(2), F(-0.5), kMax, F(-1.5)}},
  };
  for (const auto& c : cases) {
    FixedRect out{};
    CallHost<acrosupport::TransformRect>(&out, &c.m, &c.in);
    EXPECT_EQ(out.left, c.box.left);
    EXPECT_EQ(out.top, c.box.top);
    EXPECT_EQ(out.right, c.box.right);
    EXPECT_EQ(out.bottom, c.box.bottom);
    // Whatever the matrix flips, the box comes back with top not below bottom.
    EXPECT_GE(out.top, out.bottom);
  }
}

}  // namespace
