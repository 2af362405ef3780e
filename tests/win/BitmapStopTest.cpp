// A bitmap of millions of pixels is made white a step at a time, and a stop requested between two
// steps makes none: a graphic zone's bitmap of hundreds of megabytes would otherwise hold a host
// told to stop for seconds before its drawing even began.
#include <gtest/gtest.h>

#include "platform/win/Gdi.h"
#include "tests/support/StopAtQuestion.h"

namespace {

constexpr int kEdge = 2048;  // four million pixels
constexpr int kStopAt = 2;   // the question the stop answers first

TEST(BitmapStopTest, AStopBetweenTheStepsOfALargeBitmapMakesNone) {
  {
    const StopAtQuestion never(0);
    const GdiHandle bitmap = CreateBitmapObject(kEdge, kEdge);
    EXPECT_NE(bitmap, nullptr);
    DeleteGdiObject(bitmap);
    EXPECT_GT(never.Questions(), kStopAt) << "the stop is looked at between steps";
  }
  const StopAtQuestion stop(kStopAt);
  const GdiHandle bitmap = CreateBitmapObject(kEdge, kEdge);
  EXPECT_EQ(bitmap, nullptr);
  DeleteGdiObject(bitmap);
  EXPECT_EQ(stop.Questions(), kStopAt) << "a step ran after the stop";
}

}  // namespace
