/*
 * Draws into bitmaps held in memory: drawing objects are heap GdiObjects, and a device context
 * holds the objects selected into it and a per-pixel clip mask sized to its bitmap. Each drawing
 * call cuts its rectangle to the bitmap with EachPixel, combines colours with ApplyRop and writes
 * through PaintPixel, which obeys the clip. An object's selections count covers the contexts and
 * saved states that hold it, and DeleteGdiObject refuses while it is above zero. Every call is
 * also logged by RecordCall into gRecording, the newest CDrawingRecording; the recordings are
 * chained through previous_.
 */
#include "platform/win/Gdi.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>

#include "platform/win/GdiObjects.h"
#include "platform/win/StopRequest.h"

namespace {

// Without a bitmap both sizes are 0, so EachPixel visits nothing and ResetClip makes an empty
// clip.
int Width(DeviceContext dc) { return dc->bitmap == nullptr ? 0 : dc->bitmap->bitmapWidth; }
int Height(DeviceContext dc) { return dc->bitmap == nullptr ? 0 : dc->bitmap->bitmapHeight; }

// Applies f(x, y) to each pixel of the rectangle cut to the bitmap.
template <class F>
void EachPixel(DeviceContext dc, int left, int top, int right, int bottom, F&& f) {
  // Right and bottom are excluded: on an 8-pixel-wide bitmap, left -5 and right 10 visit x 0 to 7.
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, Width(dc)), bottom = std::min(bottom, Height(dc));
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) f(x, y);
}

// The newest live recording, or null; older ones are reached through previous_.
CDrawingRecording* gRecording = nullptr;

}  // namespace

// Pushes this recording onto the chain; the destructor pops it, so nested recordings that end in
// reverse order hand recording back to the outer one.
CDrawingRecording::CDrawingRecording() : previous_(std::exchange(gRecording, this)) {}

CDrawingRecording::~CDrawingRecording() { gRecording = previous_; }

const std::vector<std::string>& CDrawingRecording::Calls(DeviceContext dc) const {
  // A reference to a static empty list stays valid for any context never recorded.
  static const std::vector<std::string> none;
  const auto found = calls_.find(dc);
  return found == calls_.end() ? none : found->second;
}

void RecordCall(DeviceContext dc, const char* name, int a, int b, int c, int d,
                std::uint32_t extra) {
  // Only the newest recording gets the line; DeleteMemoryDC clears the context from every
  // recording in the chain.
  if (gRecording == nullptr) return;
  char line[96];
  // Longer lines are cut to 95 characters; extra prints in hex without leading zeros, so rop
  // 0x00A50065 gives "a50065".
  std::snprintf(line, sizeof line, "%s %d %d %d %d %x", name, a, b, c, d, extra);
  gRecording->calls_[dc].emplace_back(line);
}

// The operation's truth table holds the result at bit (pattern << 2 | source << 1 | destination);
// it is applied to each bit of the colour.
ColorRef ApplyRop(std::uint8_t table, ColorRef pattern, ColorRef source, ColorRef dest) {
  ColorRef out = 0;
  // Only the 24 colour bits are combined, so the top byte of the result is always 0. With
  // kRopPatCopy's table 0xF0, the set positions 4 to 7 are those whose pattern bit is 1, so each
  // result bit equals the pattern bit.
  for (int bit = 0; bit < 24; ++bit) {
    const auto position =
        ((pattern >> bit) & 1) << 2 | ((source >> bit) & 1) << 1 | ((dest >> bit) & 1);
    out |= static_cast<ColorRef>((table >> position) & 1) << bit;
  }
  return out;
}

void PaintPixel(DeviceContext dc, int x, int y, ColorRef color) {
  // There is no bounds check: callers keep (x, y) inside the bitmap, and selecting a bitmap
  // resizes the clip to match.
  const std::size_t at = static_cast<std::size_t>(y) * Width(dc) + x;
  if (dc->clip[at]) dc->bitmap->pixels[at] = color;
}

ColorRef BrushColorAt(const DeviceContextState& dc, int x, int y) {
  const GdiObject* brush = dc.brush;
  // A missing or hollow brush reads as 0, black.
  if (brush == nullptr || brush->hollow) return 0;
  if (brush->pattern.empty()) return brush->color;
  // Row y & 7 and bit 7 - (x & 7), so the pattern repeats every 8 pixels from device 0, 0: at x 9
  // bit 6 is read.
  const bool set = (brush->pattern[y & 7] >> (7 - (x & 7))) & 1;
  return set ? dc.backColor : dc.textColor;
}

ColorRef GetSystemColor(int index) {
  switch (index) {
    case kSysColorWindow: return MakeRgb(255, 255, 255);
    case kSysColorWindowText: return MakeRgb(0, 0, 0);
    case kSysColorHighlight: return MakeRgb(0, 120, 215);
    case kSysColorHighlightText: return MakeRgb(255, 255, 255);
    case kSysColorInfoText: return MakeRgb(0, 0, 0);
    case kSysColorInfoBk: return MakeRgb(255, 255, 225);
    // An unknown index gives black.
    default: return 0;
  }
}

namespace {

// Pixels made white at a time: a stop is seen between two steps of a large bitmap.
constexpr std::size_t kFillStep = std::size_t{1} << 20;

}  // namespace

// A bitmap of more than a million pixels is null once a stop is requested (StopRequest.h) between
// two steps of its filling.
GdiHandle CreateBitmapObject(int width, int height) {
  // Each side is 1 to 16384, so count is at most 2^28 pixels.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  std::unique_ptr<GdiObject> bitmap(new GdiObject{GdiKind::kBitmap});
  bitmap->bitmapWidth = width, bitmap->bitmapHeight = height;
  const std::size_t count = static_cast<std::size_t>(width) * height;
  std::vector<ColorRef>& pixels = bitmap->pixels;
  // Reserving once keeps the stepwise resizes from reallocating.
  pixels.reserve(count);
  for (;;) {
    pixels.resize(std::min(count, pixels.size() + kFillStep), MakeRgb(255, 255, 255));
    // A bitmap of at most 2^20 pixels returns after its first step without a stop check; 2048 x
    // 1024 takes two steps, with one check between them.
    if (pixels.size() == count) return bitmap.release();
    // The unique_ptr frees the partly filled bitmap.
    if (StopRequested()) return nullptr;
  }
}

GdiHandle CreateBitmapFromPixels(int width, int height, const std::vector<ColorRef>& pixels) {
  GdiHandle bitmap = CreateBitmapObject(width, height);
  // The white bitmap is made first, so a stop during its filling also gives null here.
  if (bitmap == nullptr || pixels.size() != bitmap->pixels.size()) {
    delete bitmap;
    return nullptr;
  }
  bitmap->pixels = pixels;
  return bitmap;
}

GdiHandle CreateSolidBrush(ColorRef color) {
  // The top byte is masked off so stored colours compare equal to ApplyRop results.
  return new GdiObject{GdiKind::kBrush, color & 0xFFFFFF};
}

GdiHandle CreatePenObject(int style, int width, ColorRef color) {
  auto* pen = new GdiObject{GdiKind::kPen, color & 0xFFFFFF};
  // A width below 1, such as 0, becomes 1.
  pen->style = style, pen->width = std::max(width, 1);
  return pen;
}

GdiHandle CreateHalftoneBrush() {
  auto* brush = new GdiObject{GdiKind::kBrush};
  brush->pattern = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  return brush;
}

GdiHandle NullBrush() {
  // Aggregate order is kind, colour, style, width, hollow, stock.
  static GdiObject brush{GdiKind::kBrush, 0, kPenSolid, 0, true, true};
  return &brush;
}

GdiHandle BlackPen() {
  static GdiObject pen{GdiKind::kPen, 0, kPenSolid, 1, false, true};
  return &pen;
}

GdiHandle SystemColorBrush(int index) {
  static std::map<int, GdiObject> brushes;
  // try_emplace builds a brush only on an index's first call; std::map nodes do not move, so
  // earlier handles stay valid.
  const auto at =
      brushes.try_emplace(index, GdiObject{GdiKind::kBrush, GetSystemColor(index)}).first;
  at->second.stock = true;
  return &at->second;
}

bool DeleteGdiObject(GdiHandle object) {
  // selections counts both contexts and saved states holding the object.
  if (object == nullptr || object->stock || object->selections != 0) return false;
  delete object;
  return true;
}

DeviceContext CreateMemoryDC() { return new DeviceContextState; }

void DeleteMemoryDC(DeviceContext dc) {
  if (dc == nullptr) return;
  // A context made later at the same address starts with no calls.
  for (CDrawingRecording* recording = gRecording; recording != nullptr;
       recording = recording->previous_)
    recording->calls_.erase(dc);
  // Releasing the selections lets these objects be deleted.
  for (GdiHandle object : {dc->bitmap, dc->brush, dc->pen, dc->font, dc->palette})
    if (object != nullptr) --object->selections;
  delete dc;
}

GdiHandle SelectGdiObject(DeviceContext dc, GdiHandle object) {
  if (dc == nullptr || object == nullptr || object->kind == GdiKind::kPalette) return nullptr;
  // Every kind other than bitmap, brush and font goes into the pen slot.
  GdiHandle& slot = object->kind == GdiKind::kBitmap  ? dc->bitmap
                    : object->kind == GdiKind::kBrush ? dc->brush
                    : object->kind == GdiKind::kFont  ? dc->font
                                                      : dc->pen;
  GdiHandle previous = slot;
  if (previous != nullptr) --previous->selections;
  slot = object;
  ++object->selections;
  // The clip is reset to all true at the new bitmap's size, since the old mask indexes a different
  // width.
  if (object->kind == GdiKind::kBitmap) ResetClip(dc);
  RecordCall(dc, "Select", static_cast<int>(object->kind), object->style, object->width, 0,
             object->color);
  return previous;
}

// Row by row, a run at a time: a clip per zone drawn must not cost a walk of every pixel.
void IntersectClip(DeviceContext dc, int left, int top, int right, int bottom) {
  RecordCall(dc, "IntersectClip", left, top, right, bottom);
  const int width = Width(dc);
  // Right is clamped to at least left, so right below left clears the whole row band; top and
  // bottom are compared per row instead.
  left = std::clamp(left, 0, width), right = std::clamp(right, left, width);
  for (int y = 0; y < Height(dc); ++y) {
    const auto row = dc->clip.begin() + static_cast<std::ptrdiff_t>(y) * width;
    if (y < top || y >= bottom) {
      // Bits are only cleared, never set, so the result is the old mask intersected with the
      // rectangle.
      std::fill(row, row + width, false);
    } else {
      std::fill(row, row + left, false);
      std::fill(row + right, row + width, false);
    }
  }
}

void ExcludeClip(DeviceContext dc, int left, int top, int right, int bottom) {
  RecordCall(dc, "ExcludeClip", left, top, right, bottom);
  EachPixel(dc, left, top, right, bottom,
            [&](int x, int y) { dc->clip[static_cast<std::size_t>(y) * Width(dc) + x] = false; });
}

void ResetClip(DeviceContext dc) {
  dc->clip.assign(static_cast<std::size_t>(Width(dc)) * Height(dc), true);
  RecordCall(dc, "ResetClip", 0, 0, Width(dc), Height(dc));
}

void SaveDCState(DeviceContext dc) {
  // A saved object counts as selected, so it cannot be deleted while its state waits on the stack.
  for (GdiHandle object : {dc->pen, dc->brush, dc->font})
    if (object != nullptr) ++object->selections;
  dc->saved.push_back(
      {dc->pen, dc->brush, dc->font, dc->clip, dc->textColor, dc->backColor, dc->backMode});
  RecordCall(dc, "Save", 0, 0, 0, 0);
}

bool RestoreDCState(DeviceContext dc) {
  if (dc->saved.empty()) return false;
  DeviceContextState::Saved state = std::move(dc->saved.back());
  dc->saved.pop_back();
  // The counts of the objects now selected are dropped; the restored ones keep the counts
  // SaveDCState added.
  for (GdiHandle object : {dc->pen, dc->brush, dc->font})
    if (object != nullptr) --object->selections;
  dc->pen = state.pen, dc->brush = state.brush, dc->font = state.font;
  dc->textColor = state.textColor, dc->backColor = state.backColor, dc->backMode = state.backMode;
  // After a different-sized bitmap is selected the saved mask no longer fits, so the current clip
  // is kept.
  if (state.clip.size() == dc->clip.size()) dc->clip = std::move(state.clip);
  RecordCall(dc, "Restore", 0, 0, 0, 0);
  return true;
}

bool PatternBlit(DeviceContext dc, int x, int y, int width, int height, std::uint32_t rop) {
  // Recorded before the bitmap check, so a failing call is logged too.
  RecordCall(dc, "PatternBlit", x, y, width, height, rop);
  if (dc->bitmap == nullptr) return false;
  // Bits 16 to 23: kRopDstInvert gives 0x55, which is set exactly at positions whose destination
  // bit is 0, inverting the destination.
  const auto table = static_cast<std::uint8_t>(rop >> 16);
  EachPixel(dc, x, y, x + width, y + height, [&](int px, int py) {
    // Source bits are 0, so only pattern and destination count.
    PaintPixel(dc, px, py,
               ApplyRop(table, BrushColorAt(*dc, px, py), 0,
                        dc->bitmap->pixels[static_cast<std::size_t>(py) * Width(dc) + px]));
  });
  return true;
}

bool BlitBits(DeviceContext dest, int x, int y, int width, int height, DeviceContext source, int sx,
              int sy, std::uint32_t rop) {
  RecordCall(dest, "Blit", x, y, width, height, rop);
  if (dest->bitmap == nullptr || source == nullptr || source->bitmap == nullptr) return false;
  const auto table = static_cast<std::uint8_t>(rop >> 16);
  // Within one bitmap the source is copied first, so no pixel is read after it was written.
  std::vector<ColorRef> copy;
  // A copy is taken only when both contexts share a bitmap; the non-empty copy then selects it
  // below.
  if (source->bitmap == dest->bitmap) copy = source->bitmap->pixels;
  const std::vector<ColorRef>& from = copy.empty() ? source->bitmap->pixels : copy;
  EachPixel(dest, x, y, x + width, y + height, [&](int px, int py) {
    // Destination 12 with x 10 and sx 0 reads source 2.
    const int fx = px - x + sx, fy = py - y + sy;
    // The source context's clip is not consulted, only its bitmap's bounds.
    if (fx < 0 || fy < 0 || fx >= Width(source) || fy >= Height(source)) return;
    const std::size_t at = static_cast<std::size_t>(py) * Width(dest) + px;
    PaintPixel(dest, px, py,
               ApplyRop(table, BrushColorAt(*dest, px, py),
                        from[static_cast<std::size_t>(fy) * Width(source) + fx],
                        dest->bitmap->pixels[at]));
  });
  return true;
}

bool DrawRectangle(DeviceContext dc, int left, int top, int right, int bottom) {
  RecordCall(dc, "Rectangle", left, top, right, bottom);
  if (dc->bitmap == nullptr) return false;
  const GdiObject* pen = dc->pen;
  const bool outline = pen != nullptr && pen->style != kPenNull;
  // w is 0 for no pen or a null pen, so the fill then covers the whole rectangle.
  const int w = outline ? pen->width : 0;
  if (dc->brush != nullptr && !dc->brush->hollow)
    EachPixel(dc, left + w, top + w, right - w, bottom - w,
              [&](int x, int y) { PaintPixel(dc, x, y, BrushColorAt(*dc, x, y)); });
  if (!outline) return true;
  EachPixel(dc, left, top, right, bottom, [&](int x, int y) {
    // The band is w pixels wide inside the rectangle, so every pen keeps within it.
    const bool edge = x < left + w || x >= right - w || y < top + w || y >= bottom - w;
    // Dots go by (x + y) / 2: sums 0 and 1 are painted, 2 and 3 skipped, along the diagonals.
    const bool dotOff = pen->style == kPenDot && ((x + y) / 2) % 2 == 1;
    if (edge && !dotOff) PaintPixel(dc, x, y, pen->color);
  });
  return true;
}

ColorRef PixelAt(DeviceContext dc, int x, int y) {
  // 0xFFFFFFFF cannot be a stored colour, whose top byte is 0; a context without a bitmap always
  // gives it.
  if (x < 0 || y < 0 || x >= Width(dc) || y >= Height(dc)) return 0xFFFFFFFF;
  return dc->bitmap->pixels[static_cast<std::size_t>(y) * Width(dc) + x];
}

void SetPixelColor(DeviceContext dc, int x, int y, ColorRef color) {
  if (x >= 0 && y >= 0 && x < Width(dc) && y < Height(dc)) PaintPixel(dc, x, y, color & 0xFFFFFF);
}

void SetPixelRow(DeviceContext dc, int x, int y, const std::uint8_t* rgb, int count) {
  if (y < 0 || y >= Height(dc)) return;
  const int from = std::max(x, 0), to = std::min(x + count, Width(dc));
  for (int at = from; at < to; ++at) {
    // Triples are indexed from x, so with x -2 the first pixel drawn, at 0, takes the third
    // triple.
    const std::uint8_t* p = rgb + 3 * static_cast<std::size_t>(at - x);
    PaintPixel(dc, at, y, MakeRgb(p[0], p[1], p[2]));
  }
}

GdiHandle SelectedBitmap(DeviceContext dc) { return dc == nullptr ? nullptr : dc->bitmap; }
