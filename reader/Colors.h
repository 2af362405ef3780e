// Colours of the graphics state as 16.16 RGB triples and as 0x00BBGGRR words.
#pragma once

#include <cstdint>

#include "platform/hostapi/PDModel.h"

// 0, or -1 (and black) when the colour space is none of the device spaces and CalRGB.
int GetFillRGB(const GraphicsState& state, Fixed rgb[3]);
int GetStrokeRGB(const GraphicsState& state, Fixed rgb[3]);
void CMYKToRGB(const Fixed cmyk[4], Fixed rgb[3]);
std::uint32_t FixedRGBToColorRef(const Fixed rgb[3]);
float ColorRefLuminance(std::uint32_t color);
Fixed FixedRGBLuminance(const Fixed rgb[3]);
