/*
 * Tests the splash dialog with bitmap files written to a scratch folder and a manual clock
 * installed in place of the real one. BmpFile builds each picture so that a pixel's colour tells
 * its position. The first test creates and paints the window, then reads the recorded drawing
 * calls, the window's pixels and the time the clock was asked to sleep. The second test runs the
 * dialog modally with a scripted click, and with pictures that cannot be loaded.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/mfc/DialogDriver.h"
#include "platform/win/Clock.h"
#include "platform/win/Gdi.h"
#include "platform/win/WindowSurface.h"
#include "platform/win/WindowSystem.h"
#include "resources/VeskResources.h"
#include "tests/support/DialogFixture.h"
#include "tests/support/ScratchFolder.h"
#include "ui/SplashDlg.h"

namespace {

// A 24-bit bottom-up .bmp file whose pixel at (x, y) is x + 256 * y in blue and green.
std::string BmpFile(int width, int height) {
  // Each row of 24-bit pixels is padded to a multiple of 4 bytes; for a width of 123, 369 bytes
  // round up to 372.
  const int stride = (width * 3 + 3) & ~3;
  std::string file;
  // Appends value in little-endian order, low byte first, as the .bmp format stores it.
  auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file.push_back(static_cast<char>(value >> (8 * i)));
  };
  file += "BM";
  // The 14-byte file header and the 40-byte info header put the pixels at offset 54, so the file
  // size is 54 plus the padded pixel bytes.
  put(54 + stride * height, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(width, 4);
  put(height, 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(stride * height, 4);
  for (int i = 0; i < 4; ++i) put(0, 4);
  // Rows are written from the last down to the first because a bottom-up bitmap stores its bottom
  // row first; this way the shown row y carries y in green.
  for (int y = height - 1; y >= 0; --y) {
    // The three low bytes of x | (y << 8) give blue = x, green = y and red = 0. This holds only
    // while x and y are below 256.
    for (int x = 0; x < width; ++x) put(static_cast<std::uint32_t>(x | (y << 8)), 3);
    for (int pad = width * 3; pad < stride; ++pad) put(0, 1);
  }
  return file;
}

class SplashDlgTest : public DialogFixture {
 protected:
  SplashDlgTest() : DialogFixture(VeskModule()) {}
  void SetUp() override {
    DialogFixture::SetUp();
    // The splash's waits go to the manual clock, which adds up the requested sleep instead of
    // sleeping; TearDown removes it before the base teardown.
    SetClockSource(&clock_);
  }
  void TearDown() override {
    SetClockSource(nullptr);
    DialogFixture::TearDown();
  }

  ScratchFolder folder;
  CManualClock clock_;
};

TEST_F(SplashDlgTest, ThePictureDissolvesIntoTheWindowBlockByBlock) {
  const CDrawingRecording recording;
  folder.Write("setup.bmp", BmpFile(123, 47));
  CSplashDlg splash(folder.File("setup.bmp"));
  ASSERT_TRUE(splash.HasPicture());
  ASSERT_TRUE(splash.Create());
  const WindowRect r = FindWindowRecord(splash.Handle())->rect;
  EXPECT_EQ(r.Width(), 123);
  EXPECT_EQ(r.Height(), 47);
  // Creating the splash captures the mouse for its window.
  EXPECT_EQ(CaptureWindow(), splash.Handle());

  splash.Show(true);
  ASSERT_TRUE(PaintWindowNow(splash.Handle()));
  const DeviceContext dc = WindowSurface(splash.Handle());
  std::vector<std::string> blits;
  for (const std::string& call : recording.Calls(dc)) {
    if (call.starts_with("Blit ")) blits.push_back(call);
  }
  // The picture is drawn in 250 blits, each with different arguments, so no block is drawn twice.
  EXPECT_EQ(blits.size(), 250u);
  EXPECT_EQ(std::set<std::string>(blits.begin(), blits.end()).size(), 250u);  // every block once
  // With the BmpFile pattern, the pixel at (x, y) must be blue x and green y; these three points
  // check the corners and the middle of the copied picture.
  EXPECT_EQ(PixelAt(dc, 122, 46), MakeRgb(0, 46, 122));
  EXPECT_EQ(PixelAt(dc, 0, 0), MakeRgb(0, 0, 0));
  EXPECT_EQ(PixelAt(dc, 60, 20), MakeRgb(0, 20, 60));
  // The dissolve must ask the clock for about half a second of sleep in total, allowing one
  // millisecond of rounding.
  EXPECT_GE(clock_.SleptMilliseconds(), 499u);
  EXPECT_LE(clock_.SleptMilliseconds(), 500u);
  splash.DestroyWindow();
}

TEST_F(SplashDlgTest, AClickClosesItAndWithoutAPictureItNeverShows) {
  folder.Write("setup.bmp", BmpFile(20, 10));
  // The scripted answer clicks item 0 of the splash template, and the modal run is expected to end
  // with OK.
  ScriptDialogAnswer({CSplashDlg::kTemplateId, {DialogStep::Click(0)}});
  EXPECT_EQ(CSplashDlg(folder.File("setup.bmp")).DoModal(), kIdDialogOk);

  folder.Write("empty.bmp", BmpFile(0, 10));
  folder.Write("junk.bmp", "not a picture");
  // A file that is missing, a zero-width bitmap, a file that is not a bitmap and an empty path all
  // leave the splash without a picture, and DoModal then fails with -1.
  for (const char* name : {"missing.bmp", "empty.bmp", "junk.bmp", ""}) {
    // The empty name becomes an empty path, not a path into the folder.
    CSplashDlg splash(*name != '\0' ? folder.File(name) : std::string());
    EXPECT_FALSE(splash.HasPicture()) << name;
    EXPECT_EQ(splash.DoModal(), -1) << name;
  }
}

}  // namespace
