/*
 * Converts the fill and stroke colours of a graphics state into 16.16 RGB, packs such triples into
 * words with red in the low byte, and weighs colours into a luminance.
 */
#include "reader/Colors.h"

#include <algorithm>

#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/Base.h"

namespace {

int SpaceToRGB(Atom space, const Fixed components[4], Fixed rgb[3]) {
  // Gray is copied to all three channels, and RGB or CalRGB components are taken as they are. Only
  // the first one, three or four components are read.
  auto is = [space](const char* name) { return space == AtomOf(name); };
  if (is("DeviceGray")) {
    rgb[0] = rgb[1] = rgb[2] = components[0];
  } else if (is("DeviceRGB") || is("CalRGB")) {
    std::copy(components, components + 3, rgb);
  } else if (is("DeviceCMYK")) {
    CMYKToRGB(components, rgb);
  } else {
    rgb[0] = rgb[1] = rgb[2] = 0;
    return -1;
  }
  return 0;
}

}  // namespace

int GetFillRGB(const GraphicsState& state, Fixed rgb[3]) {
  return SpaceToRGB(state.fillSpace, state.fillColor, rgb);
}

int GetStrokeRGB(const GraphicsState& state, Fixed rgb[3]) {
  return SpaceToRGB(state.strokeSpace, state.strokeColor, rgb);
}

void CMYKToRGB(const Fixed cmyk[4], Fixed rgb[3]) {
  // Each channel is one minus the sum of its ink and black, floored at 0: cyan 0.2 with black 0.3
  // gives red 0.5.
  for (int i = 0; i < 3; ++i) rgb[i] = kFixedOne - std::min<Fixed>(kFixedOne, cmyk[i] + cmyk[3]);
}

std::uint32_t FixedRGBToColorRef(const Fixed rgb[3]) {
  std::uint32_t color = 0;
  for (int i = 0; i < 3; ++i) {
    // Channels round to the nearest of 0..255, so {1.0, 0.5, 0} packs to 0x000080FF.
    const auto byte =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(FixedToDouble(rgb[i]) * 255 + 0.5)) &
        0xFF;
    color |= byte << (8 * i);
  }
  return color;
}

float ColorRefLuminance(std::uint32_t color) {
  const float red = static_cast<float>(color & 0xFF);
  const float green = static_cast<float>(color >> 8 & 0xFF);
  const float blue = static_cast<float>(color >> 16 & 0xFF);
  // The weights sum to 1, so white gives 1.0 and black gives 0.
  return (0.59f * green + 0.30f * red + 0.11f * blue) / 255;
}

Fixed FixedRGBLuminance(const Fixed rgb[3]) {
  return CallHost<acrosupport::FixedMultiply>(0x4ccd, rgb[0]) +
         CallHost<acrosupport::FixedMultiply>(0x970a, rgb[1]) +
         CallHost<acrosupport::FixedMultiply>(0x1c29, rgb[2]);
}
