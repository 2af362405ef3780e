/*
 * The cases show the first byte taken from all three outputs and the others from blue, green and
 * red, clamped at 0: 100, 10, 20, 30 gives 145, 135, 125.
 */
#include "filters/CmykToBgr.h"

#include <gtest/gtest.h>

#include <array>

TEST(CmykToBgrTest, BlackAddsToEachComponentAndSaturates) {
  struct Case {
    std::array<unsigned char, 4> cmyk, bgr;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {255, 255, 255, 0}}, {{255, 0, 0, 0}, {0, 0, 0, 0}},
      {{0, 255, 0, 0}, {0, 255, 255, 0}}, {{0, 0, 255, 0}, {255, 0, 255, 0}},
      {{0, 0, 0, 255}, {255, 255, 0, 0}}, {{100, 10, 20, 30}, {145, 135, 125, 0}},
      {{200, 100, 50, 0}, {0, 5, 55, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.cmyk));
    // Prefilled with 1s so the fourth output byte is seen to be written as 0.
    std::array<unsigned char, 4> out{1, 1, 1, 1};
    ConvertCmykToBgr(c.cmyk.data(), out.data());
    EXPECT_EQ(out, c.bgr);
  }
}
