// A bound on the tiling patterns of one drawing: the engine's draw device paints every copy of a
// tile in one call, which looks at no cookie, so a tile of tiny steps would hold the drawing for
// ever.
#pragma once

#include <mupdf/fitz.h>

// What the draw device may be asked to paint for one tiling, in pixels: each copy of the tile
// costs its own pixels, cut to those of the area it tiles, and a fixed cost worth kCopyCost pixels.
// About a second's work.
inline constexpr double kTilingWorkBound = double{1 << 27};
inline constexpr double kCopyCost = 32;
inline constexpr int kTilingDepthBound = 32;  // tilings inside tiles

// A device passing every call on to target, which draws into the device pixels of box. It ends
// the run by throwing FZ_ERROR_ABORT at a tiling that would cost target more than kTilingWorkBound
// or that opens inside kTilingDepthBound others. Target stays the caller's, to close and drop after
// this device.
fz_device* NewTilingBoundDevice(fz_context* ctx, fz_device* target, fz_irect box);
