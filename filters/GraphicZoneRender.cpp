/*
 * Renders a graphic zone as one image item. RenderGraphicZone runs Render under RunGuarded, so any
 * code raised with HostRaise ends there as a 0 answer. Render walks from the zone to its page,
 * document and view, and sizes the bitmap from the zone keys. It builds the device matrix and has
 * DrawZone paint the page area into a screen-compatible bitmap, which DrawZone converts to a
 * packed DIB. MakeImageItem then copies the DIB into a CContentImage that is appended to the
 * output list.
 */
#include "filters/GraphicZoneRender.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "filters/PackedDib.h"
#include "filters/ZoneBitmap.h"
#include "layout/ContentElement.h"
#include "model/PDFDoc.h"
#include "model/PDFPage.h"
#include "model/ZoneKeys.h"
#include "platform/hostapi/AcquiredPage.h"
#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/hostapi/PDModel.h"
#include "platform/hostapi/Win.h"
#include "platform/win/ScreenDC.h"

namespace {

// Codes raised inside the renderer; they end in its own handler.
constexpr ErrorCode kErrNoBitmap = 1;
constexpr ErrorCode kErrRefused = 2;
constexpr ErrorCode kErrNoDib = 3;
constexpr ErrorCode kErrNoItem = 4;

// This is -1 in 16.16 fixed point: integer part 0xFFFF and a zero fraction, so a fixed multiply by
// it negates.
constexpr Fixed kMinusOne = static_cast<Fixed>(0xFFFF0000);

// Page space to the bitmap: turn by the page's rotation, move the turned zone's left-bottom corner
// to the origin, flip within its height and scale.
FixedMatrix DeviceMatrix(const FixedMatrix& q, const FixedRect& r, Fixed scale) {
  // Negating the turned rectangle's left and bottom moves its left-bottom corner to the origin.
  const FixedMatrix m1{kFixedOne,
                       0,
                       0,
                       kFixedOne,
                       CallHost<acrosupport::FixedMultiply>(r.left, kMinusOne),
                       CallHost<acrosupport::FixedMultiply>(r.bottom, kMinusOne)};
  // Flips y within the height: a point at y = height lands on 0 (the bitmap's top row), and y = 0
  // lands on height.
  const FixedMatrix m2{kFixedOne, 0, 0, kMinusOne, 0, r.top - r.bottom};
  const FixedMatrix m3{scale, 0, 0, scale, 0, 0};
  FixedMatrix t;
  CallHost<acrosupport::ConcatMatrix>(&t, &m1, &q);
  CallHost<acrosupport::ConcatMatrix>(&t, &m2, &t);
  CallHost<acrosupport::ConcatMatrix>(&t, &m3, &t);
  return t;
}

struct GdiDeleter {
  void operator()(GdiObject* object) const { DeleteGdiObject(object); }
};
struct DcDeleter {
  void operator()(DeviceContextState* dc) const { DeleteMemoryDC(dc); }
};
struct DibFree {
  GlobalHandle dib;
  ~DibFree() { FreeDib(dib); }
};

// Draws the zone into a bitmap of the screen's format and converts it to a packed DIB.
GlobalHandle DrawZone(PageHandle page, const FixedMatrix& t, const FixedRect& area, int width,
                      int height, int bits) {
  DeviceContext screen = GetScreenDC();
  std::unique_ptr<GdiObject, GdiDeleter> bitmap(CreateCompatibleBitmap(screen, width, height));
  std::unique_ptr<DeviceContextState, DcDeleter> memory(
      CreateMemoryDC());  // goes first: frees the bitmap
  // The screen DC is needed only to create the compatible bitmap, so it is released before any
  // raise below can skip the release.
  ReleaseScreenDC(screen);
  if (bitmap == nullptr) HostRaise(kErrNoBitmap);
  SelectGdiObject(memory.get(), bitmap.get());
  // With a host palette, the palette is selected and realised in the memory DC so that drawing and
  // DIB conversion see the same colours. The previous palette is put back before the DC is
  // deleted.
  const GdiHandle palette = CallHost<win::HostPalette>();
  GdiHandle previous = nullptr;
  if (palette != nullptr) {
    previous = SelectPaletteObject(memory.get(), palette, false);
    RealizeSelectedPalette(memory.get());
  }
  CallHost<pdmodel::DrawPageContents>(page, nullptr, memory.get(), nullptr, &t, &area, 0, nullptr);
  const GlobalHandle dib = CreateDibFromBitmap(memory.get(), bitmap.get(), bits, kDibRgb, palette);
  if (palette != nullptr) SelectPaletteObject(memory.get(), previous, true);
  memory.reset();  // lets the bitmap go
  // The raise comes after the memory DC is freed, so a failed conversion leaves no DC behind.
  if (dib == 0) HostRaise(kErrNoDib);
  return dib;
}

// The item of the zone's size in inches holding the DIB's colour table and rows.
std::unique_ptr<CContentImage> MakeImageItem(const FixedRect& r, GlobalHandle dib) {
  const auto* header = static_cast<const BitmapInfoHeader*>(LockGlobalBlock(dib));
  // Converts fixed-point points to inches: divide by 65536 to get points, then by 72. A zone 144
  // points wide (9437184) gives 2 inches.
  auto item = std::make_unique<CContentImage>(std::abs(r.right - r.left) / 65536.0f / 72,
                                              std::abs(r.top - r.bottom) / 65536.0f / 72);
  CPageImage& image = item->Image;
  const int entries = static_cast<int>(GetDibColorCount(header));
  image.Width = header->width, image.Height = header->height;
  image.PaletteCount = entries;
  // With a colour table, pixels are indices at the DIB's bit count. Without one, they are RGB at 8
  // bits per component.
  image.BitsPerComponent = entries != 0 ? header->bitCount : 8;
  image.ColorKind = entries != 0 ? COLOR_PALETTE : COLOR_RGB;
  // DIB rows are padded to a multiple of 32 bits, which matches the rowsSize computed next.
  image.RowAlignment = 32;
  const int rowsSize =
      static_cast<int>(DibRowBytes(header->bitCount, header->width) * header->height);
  std::vector<std::uint32_t> palette(static_cast<std::size_t>(entries));
  // header + 1 steps over the info header to the colour table, whose entries are 4 bytes each.
  if (entries != 0) std::memcpy(palette.data(), header + 1, palette.size() * 4);
  const bool filled = image.SetPalette(palette.data(), entries) != 0 &&
                      image.SetData(FindDibBits(header), rowsSize) != 0;
  // The block is unlocked before the possible raise, so it is never left locked.
  UnlockGlobalBlock(dib);
  if (!filled) HostRaise(kErrNoItem);
  return item;
}

int Render(CPDFAnnot* zone, CItemList& output) {
  CPDFPage* page = zone->GetPage();
  CPDFDoc* doc = page != nullptr ? page->GetDoc() : nullptr;
  const AVDoc view = doc != nullptr ? doc->GetAVDoc() : nullptr;
  // Missing page, document or view answers 0 quietly; only a refused size or a drawing failure
  // raises.
  if (view == nullptr) return 0;
  const DocHandle hostDoc = CallHost<acroview::ViewDocument>(view);
  const PageViewHandle pageView = CallHost<acroview::ViewPageView>(view);
  if (hostDoc == nullptr || pageView == nullptr) return 0;
  // The nothrow form yields a null page instead of throwing when the page cannot be acquired.
  const AcquiredPage hostPage(hostDoc, page->GetNumber(), std::nothrow);
  if (hostPage.get() == nullptr) return 0;
  FixedRect rect;
  zone->GetRect(&rect);
  const std::optional<ZoneBitmap> bitmap = MeasureZoneBitmap(
      pageView, hostPage.get(), rect,
      ZoneDotsPerInch(GetZoneKey(*zone, kKeyResolution), GetZoneKey(*zone, kKeyCustomRes)),
      ZoneBitsPerPixel(GetZoneKey(*zone, kKeyColorDepth)));
  // A refused bitmap raises rather than returning, so it still reaches the caller as 0 through
  // RunGuarded.
  if (!bitmap || !bitmap->OffsetsFit() || !bitmap->WithinLimit()) HostRaise(kErrRefused);
  const FixedMatrix t = DeviceMatrix(bitmap->rotation, bitmap->turned, bitmap->scale);
  // DibFree frees the DIB when Render returns; MakeImageItem copies the pixels out before that
  // happens.
  DibFree dib{DrawZone(hostPage.get(), t, rect, bitmap->width, bitmap->height, bitmap->bits)};
  std::unique_ptr<CContentImage> item = MakeImageItem(rect, dib.dib);
  // release hands ownership of the item to the output list.
  output.AddTail(item.release());
  return 1;
}

}  // namespace

int RenderGraphicZone(CPDFAnnot* zone, CItemList& output) {
  int answer = 0;
  // A null zone answers 0 without running Render. A true result from RunGuarded means something
  // was raised, and the answer is 0 whatever Render stored.
  if (zone == nullptr || RunGuarded([&] { answer = Render(zone, output); })) return 0;
  return answer;
}
