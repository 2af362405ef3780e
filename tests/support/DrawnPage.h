// A page of 300 x 200 points drawn into a bitmap of its own through PDModel 151, one point to a
// pixel.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/hostapi/HostFrame.h"
#include "platform/hostapi/PDModel.h"
#include "platform/win/Gdi.h"
#include "platform/win/ScreenDC.h"

// The colours of the probed pixels, x from the left and y from the top; raises what the drawing
// raised.
inline std::vector<ColorRef> DrawIntoBitmap(DocHandle doc, std::int32_t index = 0,
                                            const std::vector<std::pair<int, int>>& probes = {}) {
  DeviceContext screen = GetScreenDC();
  GdiHandle bitmap = CreateCompatibleBitmap(screen, 300, 200);
  ReleaseScreenDC(screen);
  DeviceContext dc = CreateMemoryDC();
  SelectGdiObject(dc, bitmap);
  const PageHandle page = CallHost<pdmodel::AcquirePage>(doc, index);
  const FixedMatrix flip{65536, 0, 0, -65536, 0, 200 * 65536};
  const std::optional<ErrorCode> code = RunGuarded([&] {
    CallHost<pdmodel::DrawPageContents>(page, nullptr, dc, nullptr, &flip, nullptr, 0, nullptr);
  });
  CallHost<pdmodel::ReleasePage>(page);
  std::vector<ColorRef> colors;
  for (auto [x, y] : probes) colors.push_back(PixelAt(dc, x, y));
  DeleteMemoryDC(dc);
  DeleteGdiObject(bitmap);
  if (code) HostRaise(*code);
  return colors;
}
