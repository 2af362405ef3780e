/*
 * Tests that RgbToHostColor turns 8-bit channels into host fixed-point colours, and that
 * DrawZoneOutline strokes a zone's device rectangle in the given colour and width. The outline
 * test also checks that the drawing port is returned afterwards, even when a host call raises
 * after the port was taken. A third test checks the host's own filling of device rectangles in the
 * drawing colour.
 */
#include "platform/win/Gdi.h"
#include "plugin/zones/ZoneOutline.h"
#include "tests/zones/ZoneFixture.h"

namespace {

TEST(RgbToHostColorTest, ScalesEachLowByteToAUnitFixedValue) {
  HostColor color{};
  // 255 + 256 checks that only the low byte counts: it scales like 255, to 65536.
  RgbToHostColor(&color, 0, 128, 255 + 256);
  EXPECT_EQ(color.space, 1);
  EXPECT_EQ(color.red, 0);
  EXPECT_EQ(color.green, 32897);  // 128 / 255 of 65536, rounded
  EXPECT_EQ(color.blue, 65536);
  // A null colour pointer is passed; the test only needs the call to return.
  RgbToHostColor(nullptr, 1, 2, 3);
}

TEST_F(ZoneTest, TheOutlineIsDrawnInsideTheZoneAndThePortGoesBack) {
  RecordingZone* zone = AddZone(0, 10, 90, 40, 60);
  FixedRect rect;
  zone->GetRect(&rect);
  // Page 0's conversion is set so that PageToDeviceRect yields the device corners the pixels are
  // checked at.
  CallHost<acroview::SetConversionPage>(pageView, 0);
  DeviceRect device;
  CallHost<acroview::PageToDeviceRect>(pageView, &rect, &device);
  DrawZoneOutline(pageView, rect, 255, 0, 0, 3);
  const DeviceContext dc = test.host().Ports().ContextOf(pageView);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(PixelAt(dc, device.left, device.top), MakeRgb(255, 0, 0));
  // Three device pixels in from the corner lies past a width-3 outline, so the page background
  // shows there.
  EXPECT_EQ(PixelAt(dc, device.left + 3, device.top + 3), MakeRgb(255, 255, 255));
  EXPECT_EQ(test.host().Ports().Outstanding(), 0);

  // A raise after the port was taken still gives it back.
  test.host()
      .Served(TableId::AcroView)
      .Serve<acroview::PageToDeviceRect>(
          +[](PageViewHandle, const FixedRect*, DeviceRect*) { Host::Raise(kErrBadArgument); });
  // RunGuarded returns the raised code, and the Outstanding check after it shows that the port
  // taken before the raise was released.
  EXPECT_EQ(RunGuarded([&] { DrawZoneOutline(pageView, rect, 0, 0, 0, 3); }), kErrBadArgument);
  EXPECT_EQ(test.host().Ports().Outstanding(), 0);
}

TEST_F(ZoneTest, TheHostFillsDeviceRectanglesInTheDrawingColour) {
  DrawingPort* port = CallHost<acroview::AcquireDrawingPort>(pageView);
  HostColor color{};
  RgbToHostColor(&color, 0, 0, 255);
  CallHost<acroview::SetDrawingColor>(pageView, &color);
  const DeviceRect handle{5, 5, 15, 15};
  CallHost<acroview::FillDeviceRect>(pageView, &handle);
  const auto dc = static_cast<DeviceContext>(port->deviceContext);
  EXPECT_EQ(PixelAt(dc, 5, 5), MakeRgb(0, 0, 255));
  EXPECT_EQ(PixelAt(dc, 15, 15), MakeRgb(255, 255, 255));
  CallHost<acroview::ReleaseDrawingPort>(port);
  EXPECT_EQ(RunGuarded([&] { CallHost<acroview::ReleaseDrawingPort>(port); }), kErrBadArgument);
}

}  // namespace
