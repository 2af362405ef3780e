/*
 * Tests CFloatRect geometry on rectangles given as left, top, right and bottom, with top above
 * bottom once normalized. Each RectCase starts from a rectangle, applies one operation that
 * reports a bool, and the loop compares both the resulting rectangle and that answer exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/FloatRect.h"
#include "tests/support/ValuePrinters.h"

namespace {

struct RectCase {
  std::string name;
  CFloatRect start;
  std::function<bool(CFloatRect&)>
      operation;  // answers the operation's result (true when it has none)
  CFloatRect expected;
  bool answer;
};

TEST(FloatRect, OperationsGiveExactRectangles) {
  const CFloatRect box(10, 20, 30, 5);
  const std::vector<RectCase> cases = {
      {"normalize",
       {30, 5, 10, 20},
       [](CFloatRect& r) {
         r.NormalizeRect();
         return true;
       },
       box,
       true},
      {"intersect overlapping",
       box,
       [](CFloatRect& r) {
         return r.Intersect({20, 40, 50, 10});
       },
       {20, 20, 30, 10},
       true},
      {"intersect touching edge keeps the edge",
       box,
       [](CFloatRect& r) {
         // Rectangles that only touch leave the shared zero-width edge but report false.
         return r.Intersect({30, 20, 40, 5});
       },
       {30, 20, 30, 5},
       false},
      {"intersect disjoint resets",
       box,
       [](CFloatRect& r) {
         // With no overlap at all every coordinate is reset to 0.
         return r.Intersect({40, 20, 50, 5});
       },
       {0, 0, 0, 0},
       false},
      {"union",
       box,
       [](CFloatRect& r) {
         return r.Union({-5, 8, 12, -1});
       },
       {-5, 20, 30, -1},
       true},
      {"union with zeros takes in the origin",
       box,
       [](CFloatRect& r) { return r.Union({}); },
       {0, 20, 30, 0},
       true},
      {"union aliasing",
       box,
       [](CFloatRect& r) {
         // r is both the output and an input here, and the union must still come out right.
         return r.UnionRect(r, {0, 1, 1, 0});
       },
       {0, 20, 30, 0},
       true},
      {"intersect aliasing",
       box,
       [](CFloatRect& r) {
         return r.IntersectRect({0, 10, 15, 0}, r);
       },
       {10, 10, 15, 5},
       true},
      {"inflate",
       box,
       [](CFloatRect& r) {
         r.InflateRect(2, 3);
         return true;
       },
       {8, 23, 32, 2},
       true},
      {"inflate negative turns inside out",
       box,
       [](CFloatRect& r) {
         r.InflateRect(-15, 0);
         return true;
       },
       {25, 20, 15, 5},
       true},
      {"offset",
       box,
       [](CFloatRect& r) {
         r.OffsetRect(-10, 1);
         return true;
       },
       {0, 21, 20, 6},
       true},
      {"rotate 90",
       box,
       [](CFloatRect& r) {
         // A quarter turn maps each corner (x, y) to (-y, x) and normalizes: (10,20) and (30,5)
         // become (-20,10) and (-5,30), giving left -20, top 30, right -5, bottom 10.
         r.RotateRect(90);
         return true;
       },
       {-20, 30, -5, 10},
       true},
      {"rotate 90 and back", box,
       [](CFloatRect& r) {
         r.RotateRect(90);
         r.RotateRect(-90);
         return true;
       },
       box, true},
      {"rotate 180",
       box,
       [](CFloatRect& r) {
         r.RotateRect(180);
         return true;
       },
       {-30, -5, -10, -20},
       true},
      {"rotate 270",
       box,
       [](CFloatRect& r) {
         r.RotateRect(270);
         return true;
       },
       {5, -10, 20, -30},
       true},
      {"rotate 0",
       {1.5f, 2.25f, -3, 7},
       [](CFloatRect& r) {
         // Even a zero turn normalizes, so left and right and top and bottom swap into order.
         r.RotateRect(0);
         return true;
       },
       {-3, 7, 1.5f, 2.25f},
       true},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    CFloatRect r = c.start;
    EXPECT_EQ(c.operation(r), c.answer);
    EXPECT_TRUE(SameRect(r, c.expected));
  }
}

// Only the stored corners (0,10) and (10,0) are rotated: 45 degrees takes them to about (-7.07,
// 7.07) and (7.07, 7.07), a 14.142-wide box with no height.
TEST(FloatRect, RotationByOtherAnglesBoxesTwoCornersOnly) {
  CFloatRect square(0, 10, 10, 0);
  square.RotateRect(45);
  EXPECT_NEAR(square.Width(), 14.142f, 1e-3);
  EXPECT_NEAR(square.Height(), 0, 1e-4);
}

TEST(FloatRect, MeasuresAndOverlaps) {
  // Width and Height are measured unsigned, so the inverted rectangle still gives 20 x 15 = 300.
  const CFloatRect inverted(30, 5, 10, 20);
  EXPECT_EQ(inverted.Width(), 20);
  EXPECT_EQ(inverted.Height(), 15);
  EXPECT_EQ(inverted.Area(), 300);
  // A zero width makes a rectangle empty, but only all-zero coordinates make it null.
  EXPECT_TRUE(CFloatRect(1, 0, 1, 5).IsRectEmpty());
  EXPECT_FALSE(CFloatRect(1, 0, 1, 5).IsRectNull());
  EXPECT_TRUE(CFloatRect().IsRectNull());

  const CFloatRect box(0, 10, 10, 0);
  EXPECT_TRUE(box.OverlapsHorizontally({9, 50, 20, 40}));
  // Edges that only meet, here at x = 10, do not count as overlapping; the zero rectangle below
  // likewise only meets the box at y = 0.
  EXPECT_FALSE(box.OverlapsHorizontally({10, 10, 20, 0}));
  EXPECT_TRUE(box.OverlapsVertically({50, 12, 60, 9}));
  EXPECT_FALSE(box.OverlapsVertically({}));
}

TEST(FloatRect, CoversFractionIsStrict) {
  const CFloatRect box(0, 10, 10, 0);
  // The covered share must exceed the fraction and is measured against the other rectangle's area:
  // {1,9,2,8} lies wholly inside and so covers 1.0 of itself, above 0.99.
  EXPECT_FALSE(box.CoversFraction({5, 10, 15, 0}, 0.5f));  // exactly half
  EXPECT_TRUE(box.CoversFraction({5, 10, 15, 0}, 0.49f));
  EXPECT_TRUE(box.CoversFraction({1, 9, 2, 8}, 0.99f));
  EXPECT_FALSE(box.CoversFraction({2, 5, 2, 4}, -1));  // other has no area
  EXPECT_FALSE(box.CoversFraction({20, 10, 30, 0}, 0));
}

}  // namespace
