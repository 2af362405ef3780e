/*
 * Creates and reads packed DIBs, in which a header, a colour table and the pixel rows share one
 * global block. GetDibColorCount, GetDibPaletteSize and FindDibBits locate the parts from either a
 * core or an info header. CreateDibFromBitmap checks the depth, has AllocatePackedDib size the
 * block, and then reads the rows band by band under the given palette. CreateBitmapFromDib goes
 * the other way on the screen DC. SelectedPalette and ScreenContext put the palette and the screen
 * DC back when their scope ends.
 */
#include "filters/PackedDib.h"

#include <algorithm>
#include <cstring>

#include "platform/win/ScreenDC.h"
#include "platform/win/StopRequest.h"

namespace {

bool IsCoreHeader(const void* header) {
  std::uint32_t size;
  // Both header kinds begin with their own size in 4 bytes, so this field tells which kind it is.
  // memcpy reads it without assuming alignment.
  std::memcpy(&size, header, sizeof size);
  return size == sizeof(BitmapCoreHeader);
}

int BitCount(const void* header) {
  // The core header is shorter, so its bit count sits at a different offset.
  if (IsCoreHeader(header)) return static_cast<const BitmapCoreHeader*>(header)->bitCount;
  return static_cast<const BitmapInfoHeader*>(header)->bitCount;
}

std::uint32_t HeaderSize(const void* header) {
  std::uint32_t size;
  std::memcpy(&size, header, sizeof size);
  return size;
}

// Selects the palette (foreground) and realises it; the destructor puts the previous one back as
// background and realises again.
class SelectedPalette {
 public:
  SelectedPalette(DeviceContext dc, GdiHandle palette) : dc_(dc), active_(palette != nullptr) {
    if (!active_) return;
    previous_ = SelectPaletteObject(dc, palette, false);
    RealizeSelectedPalette(dc);
  }
  ~SelectedPalette() {
    if (!active_) return;
    SelectPaletteObject(dc_, previous_, true);
    RealizeSelectedPalette(dc_);
  }
  SelectedPalette(const SelectedPalette&) = delete;
  SelectedPalette& operator=(const SelectedPalette&) = delete;

 private:
  DeviceContext dc_;
  bool active_;
  GdiHandle previous_ = nullptr;
};

struct ScreenContext {
  DeviceContext dc = GetScreenDC();
  ~ScreenContext() { ReleaseScreenDC(dc); }
};

// The depth a (bits, compression) pair converts to; 0 when the pair is refused.
int DepthFor(int bits, std::uint32_t compression) {
  // Bits of 0 lets the compression choose the depth: RLE8 gives 8, RLE4 gives 4, and anything else
  // is refused.
  if (bits == 0) return compression == kDibRle8 ? 8 : compression == kDibRle4 ? 4 : 0;
  if (bits == 1 || bits == 24) return compression == kDibRgb ? bits : 0;
  if (bits == 4) return compression == kDibRgb || compression == kDibRle4 ? 4 : 0;
  if (bits == 8) return compression == kDibRgb || compression == kDibRle8 ? 8 : 0;
  return 0;
}

// Rows converted at a time: a stop is seen between two bands.
constexpr unsigned kBandRows = 64;

// Converts the bitmap's rows into the pixels after info, a band at a time; false when a band
// cannot be converted or a stop comes before the last one.
bool ReadBands(DeviceContext dc, GdiHandle bitmap, unsigned height, BitmapInfoHeader* info) {
  const std::uint64_t rowBytes = DibRowBytes(info->bitCount, info->width);
  std::uint8_t* const pixels = FindDibBits(info);
  for (unsigned first = 0; first < height; first += kBandRows) {
    if (StopRequested()) return false;
    // A height of 150 is read in bands of 64, 64 and 22 rows.
    const unsigned rows = std::min(kBandRows, height - first);
    // A band's pixels start at first * rowBytes. Any band that returns fewer rows than asked fails
    // the whole read.
    if (ReadDibBits(dc, bitmap, first, rows, pixels + first * rowBytes, info, kDibRgbColors) !=
        static_cast<int>(rows))
      return false;
  }
  // A zero-height bitmap reads nothing and answers false.
  return height > 0;
}

}  // namespace

std::uint32_t GetDibColorCount(const void* header) {
  if (!IsCoreHeader(header)) {
    // A nonzero clrUsed overrides the count implied by the depth; core headers have no such field.
    const std::uint32_t used = static_cast<const BitmapInfoHeader*>(header)->clrUsed;
    if (used != 0) return used;
  }
  switch (BitCount(header)) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

std::uint32_t GetDibPaletteSize(const void* header) {
  // Core colour-table entries are 3 bytes and info-header entries are 4.
  return GetDibColorCount(header) * (IsCoreHeader(header) ? 3 : 4);
}

const std::uint8_t* FindDibBits(const void* header) {
  return static_cast<const std::uint8_t*>(header) + HeaderSize(header) + GetDibPaletteSize(header);
}

std::uint8_t* FindDibBits(void* header) {
  return static_cast<std::uint8_t*>(header) + HeaderSize(header) + GetDibPaletteSize(header);
}

GdiHandle CreateBitmapFromDib(GlobalHandle dib, GdiHandle palette) {
  const auto* header = static_cast<const BitmapInfoHeader*>(LockGlobalBlock(dib));
  if (header == nullptr) return nullptr;
  GdiHandle bitmap = nullptr;
  {
    ScreenContext screen;
    // Declared after the screen context, so it is destroyed first and the old palette goes back
    // before the DC is released.
    SelectedPalette selected(screen.dc, palette);
    if (screen.dc != nullptr)
      bitmap = CreateDeviceBitmap(screen.dc, header, FindDibBits(header), kDibRgbColors);
  }
  UnlockGlobalBlock(dib);
  return bitmap;
}

GlobalHandle AllocatePackedDib(const BitmapInfoHeader& header, GdiHandle bitmap) {
  const std::uint32_t tableSize = GetDibPaletteSize(&header);
  // Only the header and colour table are allocated at first; the block is grown once the image
  // size is known.
  const GlobalHandle dib =
      AllocateGlobalBlock(kGlobalMoveable | kGlobalZeroInit, sizeof header + tableSize);
  auto* info = static_cast<BitmapInfoHeader*>(LockGlobalBlock(dib));
  if (info == nullptr) {
    FreeGlobalBlock(dib);
    return 0;
  }
  *info = header;
  {
    ScreenContext screen;
    // Asks for zero rows with no pixel buffer, so only info can change. A sizeImage that is still
    // 0 afterwards is computed below.
    ReadDibBits(screen.dc, bitmap, 0, 0, nullptr, info, kDibRgbColors);
  }
  if (info->sizeImage == 0)
    info->sizeImage =
        static_cast<std::uint32_t>(DibRowBytes(info->bitCount, info->width) * info->height);
  const std::size_t total = sizeof header + tableSize + info->sizeImage;
  // The block is unlocked before reallocation, which may move a moveable block.
  UnlockGlobalBlock(dib);
  // On failure the block is freed, so the caller gets either a full-size block or 0.
  if (ReallocateGlobalBlock(dib, total, kGlobalMoveable | kGlobalZeroInit) == 0) {
    FreeGlobalBlock(dib);
    return 0;
  }
  return dib;
}

GlobalHandle CreateDibFromBitmap(DeviceContext dc, GdiHandle bitmap, int bits,
                                 std::uint32_t compression, GdiHandle palette) {
  const int depth = DepthFor(bits, compression);
  int width = 0, height = 0;
  if (dc == nullptr || depth == 0 || !GetBitmapDimensions(bitmap, &width, &height)) return 0;
  BitmapInfoHeader header{sizeof header,
                          width,
                          height,
                          1,
                          static_cast<std::uint16_t>(depth),
                          compression,
                          0,
                          0,
                          0,
                          0,
                          0};
  const GlobalHandle dib = AllocatePackedDib(header, bitmap);
  auto* info = static_cast<BitmapInfoHeader*>(LockGlobalBlock(dib));
  if (info == nullptr) {
    FreeGlobalBlock(dib);
    return 0;
  }
  bool read;
  {
    // The palette is selected into the caller's DC only while the rows are read, and put back
    // before the block is unlocked.
    SelectedPalette selected(dc, palette);
    read = ReadBands(dc, bitmap, static_cast<unsigned>(height), info);
  }
  UnlockGlobalBlock(dib);
  // A failed or stopped read frees the partly filled block, so the caller never gets incomplete
  // rows.
  if (!read) {
    FreeGlobalBlock(dib);
    return 0;
  }
  return dib;
}

void FreeDib(GlobalHandle dib) { FreeGlobalBlock(dib); }
