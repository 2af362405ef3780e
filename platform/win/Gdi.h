// Drawing: memory device contexts over real 32-bit bitmaps, solid brushes, pens, the pattern raster
// operations, rectangles and a clip kept as a pixel mask (intersect, exclude, reset). While a
// drawing recording lives, every call on a device context is also recorded in it, so tests can read
// what was drawn.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using ColorRef = std::uint32_t;  // 0x00BBGGRR
constexpr ColorRef MakeRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return r | (static_cast<ColorRef>(g) << 8) | (static_cast<ColorRef>(b) << 16);
}

// System colours by the platform's index.
constexpr int kSysColorWindow = 5;
constexpr int kSysColorWindowText = 8;
constexpr int kSysColorHighlight = 13;
constexpr int kSysColorHighlightText = 14;
constexpr int kSysColorInfoText = 23;
constexpr int kSysColorInfoBk = 24;
ColorRef GetSystemColor(int index);

// Pen styles.
constexpr int kPenSolid = 0;
constexpr int kPenDot = 2;
constexpr int kPenNull = 5;
constexpr int kPenInsideFrame = 6;

// Pattern raster operations; bits 16-23 are the operation's truth table.
constexpr std::uint32_t kRopPatCopy = 0x00F00021;
constexpr std::uint32_t kRopPatInvert = 0x005A0049;
constexpr std::uint32_t kRopDstInvert = 0x00550009;
constexpr std::uint32_t kRopNotPatXorDst = 0x00A50065;
constexpr std::uint32_t kRopBlackness = 0x00000042;
constexpr std::uint32_t kRopWhiteness = 0x00FF0062;
constexpr std::uint32_t kRopPatAnd = 0x00A000C9;
// Source operations for BlitBits.
constexpr std::uint32_t kRopSrcCopy = 0x00CC0020;
constexpr std::uint32_t kRopSrcInvert = 0x00660046;
constexpr std::uint32_t kRopSrcAnd = 0x008800C6;

struct GdiObject;
using GdiHandle = GdiObject*;
struct DeviceContextState;
using DeviceContext = DeviceContextState*;

GdiHandle CreateBitmapObject(int width, int height);  // filled white
// Rows from the top, width * height colours; null for a size that does not match.
GdiHandle CreateBitmapFromPixels(int width, int height, const std::vector<ColorRef>& pixels);
GdiHandle CreateSolidBrush(ColorRef color);
GdiHandle CreatePenObject(int style, int width, ColorRef color);
// Every other pixel in a checkerboard: clear bits paint the context's text colour, set bits its
// background colour (the pixel at 0, 0 is the background colour).
GdiHandle CreateHalftoneBrush();
GdiHandle NullBrush();  // a stock object: never deleted
GdiHandle BlackPen();   // a stock object: solid, one pixel wide
// A stock solid brush of the system colour.
GdiHandle SystemColorBrush(int index);
// False for null, a stock object or an object selected into a device context.
bool DeleteGdiObject(GdiHandle object);

DeviceContext CreateMemoryDC();
void DeleteMemoryDC(DeviceContext dc);
// Answers the object of the same kind selected before (a new context holds none: null). Selecting a
// bitmap sizes the context and resets its clip. Palettes are selected with SelectPaletteObject.
GdiHandle SelectGdiObject(DeviceContext dc, GdiHandle object);

// Clip rectangles are in device pixels, right and bottom excluded.
void IntersectClip(DeviceContext dc, int left, int top, int right, int bottom);
void ExcludeClip(DeviceContext dc, int left, int top, int right, int bottom);
void ResetClip(DeviceContext dc);  // the whole bitmap
// The state stack: pen, brush, font, clip, text and background colours and background mode. Restore
// answers false when nothing was saved.
void SaveDCState(DeviceContext dc);
bool RestoreDCState(DeviceContext dc);

// Paints with the selected brush through the clip; false without a bitmap.
bool PatternBlit(DeviceContext dc, int x, int y, int width, int height, std::uint32_t rop);
// Combines the source context's pixels from (sx, sy) with the destination's and the selected brush
// through the clip; source pixels outside its bitmap leave the destination as it is. False when
// either context has no bitmap.
bool BlitBits(DeviceContext dest, int x, int y, int width, int height, DeviceContext source, int sx,
              int sy, std::uint32_t rop);
// Outlines with the selected pen (an inside-frame pen stays within the rectangle) and fills the
// inside with the selected brush.
bool DrawRectangle(DeviceContext dc, int left, int top, int right, int bottom);

ColorRef PixelAt(DeviceContext dc, int x, int y);
// Sets one pixel through the clip; a pixel outside the bitmap is left alone.
void SetPixelColor(DeviceContext dc, int x, int y, ColorRef color);
// Sets count pixels of row y from x rightwards through the clip, from rgb's triples (red, green,
// blue); those outside the bitmap are left alone.
void SetPixelRow(DeviceContext dc, int x, int y, const std::uint8_t* rgb, int count);
// Null when none is selected.
GdiHandle SelectedBitmap(DeviceContext dc);

// Records the calls on every device context while it lives, and only then: a host that draws for
// months keeps nothing. The one made last records; the one before takes over once it ends.
class CDrawingRecording {
 public:
  CDrawingRecording();
  ~CDrawingRecording();
  CDrawingRecording(const CDrawingRecording&) = delete;
  CDrawingRecording& operator=(const CDrawingRecording&) = delete;

  // The calls on dc since the recording started (or since dc was made), one line per call, e.g.
  // "PatternBlit 1 2 3 4 a50065". A deleted context's calls go with it.
  const std::vector<std::string>& Calls(DeviceContext dc) const;

 private:
  friend void RecordCall(DeviceContext, const char*, int, int, int, int, std::uint32_t);
  friend void DeleteMemoryDC(DeviceContext);

  std::map<DeviceContext, std::vector<std::string>> calls_;
  CDrawingRecording* previous_;
};
