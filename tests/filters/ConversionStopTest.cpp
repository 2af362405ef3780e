// A stop requested while a graphic zone's bitmap is converted (the drawn bitmap to a packed DIB,
// the page image to the DIB of a BMP file, rows to a JPEG file) ends the conversion at its next
// band or row: it answers nothing, and no row after the stop is converted. Run to its end, the
// conversion of a bitmap of hundreds of megabytes would hold a host told to stop for seconds.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "filters/ImageDib.h"
#include "filters/JpegWriter.h"
#include "filters/PackedDib.h"
#include "platform/win/ScreenDC.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StopAtQuestion.h"

namespace {

constexpr int kWidth = 8, kHeight = 300;
constexpr int kStopAt = 3;  // the question the stop answers first

TEST(ConversionStopTest, AStopEndsEachConversionAtItsNextStep) {
  const std::size_t blocksBefore = LiveGlobalBlocks();
  const GdiHandle bitmap = CreateBitmapFromPixels(
      kWidth, kHeight, std::vector<ColorRef>(kWidth * kHeight, MakeRgb(10, 20, 30)));
  const DeviceContext dc = CreateMemoryDC();
  std::vector<std::uint8_t> rgb(kWidth * 3 * kHeight, 7);
  CPageImage image;
  image.Width = kWidth, image.Height = kHeight, image.BitsPerComponent = 8;
  image.ColorKind = COLOR_RGB, image.RowAlignment = 8;
  ASSERT_NE(image.SetData(rgb.data(), static_cast<int>(rgb.size())), 0);
  ScratchFolder folder;
  struct Case {
    const char* what;
    std::function<bool()> convert;
  };
  const Case cases[] = {
      {"the drawn bitmap to a packed DIB",
       [&] {
         const GlobalHandle dib = CreateDibFromBitmap(dc, bitmap, 24, kDibRgb, nullptr);
         FreeDib(dib);
         return dib != 0;
       }},
      {"the page image to a DIB", [&] { return PackImageAsDib(image).has_value(); }},
      {"rows to a JPEG file",
       [&] {
         return WriteJpegFile(folder.File("zone.jpg").c_str(), rgb.data(), kWidth, kHeight, true,
                              75);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      const StopAtQuestion never(0);
      EXPECT_TRUE(c.convert());
      EXPECT_GT(never.Questions(), kStopAt) << "the stop is looked at between steps";
    }
    const StopAtQuestion stop(kStopAt);
    EXPECT_FALSE(c.convert());
    EXPECT_EQ(stop.Questions(), kStopAt) << "a step ran after the stop";
  }
  DeleteMemoryDC(dc);
  DeleteGdiObject(bitmap);
  EXPECT_EQ(LiveGlobalBlocks(), blocksBefore);
}

}  // namespace
