// Edges in percent of a crop box: the one check automation and zone creation share, and the
// rectangle they stand for.
#include "plugin/zones/PercentRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(PercentRectTest, EdgesAreCheckedInRangeFirstThenInOrder) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    float left, bottom, right, top;
    PercentRectFault fault;
  } cases[] = {
      {"the whole box", 0, 0, 100, 100, PercentRectFault::kNone},
      {"a fraction", 10.5f, 10, 50.25f, 50, PercentRectFault::kNone},
      {"below 0", -1, 10, 50, 50, PercentRectFault::kOutOfRange},
      {"above 100", 10, 10, 100.01f, 50, PercentRectFault::kOutOfRange},
      {"infinite", 10, 10, kInf, 50, PercentRectFault::kOutOfRange},
      {"NaN", 10, 10, 50, kNaN, PercentRectFault::kOutOfRange},
      {"out of range before out of order", 50, 10, 101, 50, PercentRectFault::kOutOfRange},
      {"left at right", 50.5f, 10, 50.5f, 90, PercentRectFault::kLeftNotBelowRight},
      {"left past right, bottom past top", 60, 90, 50, 10, PercentRectFault::kLeftNotBelowRight},
      {"bottom at top", 10, 50, 50, 50, PercentRectFault::kBottomNotBelowTop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckPercentRect(c.left, c.bottom, c.right, c.top), c.fault);
    // Whole percentages get the same answer as the fractional form.
    if (c.left == std::trunc(c.left) && c.bottom == std::trunc(c.bottom) &&
        c.right == std::trunc(c.right) && c.top == std::trunc(c.top)) {
      EXPECT_EQ(
          CheckPercentRect(static_cast<std::int32_t>(c.left), static_cast<std::int32_t>(c.bottom),
                           static_cast<std::int32_t>(c.right), static_cast<std::int32_t>(c.top)),
          c.fault);
    }
  }
}

// Edges scale by the crop box's right and top values, not by its width and height, each through one
// truncated percent of them.
TEST(PercentRectTest, EdgesScaleByTheCropBoxsRightAndTop) {
  const FixedRect letter{0, 792 * 65536, 612 * 65536, 0};
  const FixedRect shifted{100 * 65536, 500 * 65536, 300 * 65536, 200 * 65536};
  const struct {
    const char* what;
    FixedRect crop;
    float left, bottom, right, top;
    FixedRect rect;
  } cases[] = {
      // One percent of 612 points is 401080.32 in 16.16, truncated to 401080.
      {"the whole page", letter, 0, 0, 100, 100, {0, 51904500, 40108000, 0}},
      {"a quarter", letter, 10, 10, 50, 50, {4010800, 25952250, 20054000, 5190450}},
      {"a fraction, truncated", letter, 10.5f, 0, 50.25f, 100, {4211340, 51904500, 20154270, 0}},
      {"a box off the origin", shifted, 50, 50, 100, 100, {9830400, 32768000, 19660800, 16384000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const FixedRect r = PercentRectOnPage(c.crop, c.left, c.bottom, c.right, c.top);
    EXPECT_EQ(r.left, c.rect.left);
    EXPECT_EQ(r.top, c.rect.top);
    EXPECT_EQ(r.right, c.rect.right);
    EXPECT_EQ(r.bottom, c.rect.bottom);
  }
}

}  // namespace
