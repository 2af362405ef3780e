// What a click on a zone does and which cursor it shows, while the zoning tool is active.
#include <algorithm>
#include <optional>
#include <string>

#include "model/PDFDoc.h"
#include "platform/hostapi/AcquiredPage.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/mfc/Dialog.h"
#include "platform/win/MessageBox.h"
#include "platform/win/ResourceModule.h"
#include "platform/win/SystemCursor.h"
#include "plugin/base/AppInfo.h"
#include "plugin/base/Messages.h"
#include "plugin/base/Preferences.h"
#include "plugin/zones/ZoneAnnot.h"
#include "plugin/zones/ZoneArray.h"
#include "plugin/zones/ZoneOutline.h"
#include "plugin/zones/ZoneSelection.h"
#include "plugin/zones/ZoneTool.h"

namespace {

constexpr std::int32_t kNoCorner = 0;
constexpr int kCornerReach = 10;                  // device pixels in from each corner
constexpr Fixed kMinimumSide = FixedFromInt(12);  // a resized zone must be wider and higher
constexpr std::int32_t kExtendSelection = 0x2;
constexpr unsigned kUnchainPrompt = 32890;
constexpr unsigned kChainPrompt = 32891;

constexpr unsigned Bit(std::int32_t corner) { return 1u << corner; }

// Each of the four corner tests on its own, as Bit(corner) for each that holds.
unsigned CornerTests(const DeviceRect& r, int x, int y) {
  const bool left = x<r.left + kCornerReach, right = x> r.right - kCornerReach;
  const bool top = y<r.top + kCornerReach, bottom = y> r.bottom - kCornerReach;
  return (left && top ? Bit(kCornerTopLeft) : 0) | (right && top ? Bit(kCornerTopRight) : 0) |
         (right && bottom ? Bit(kCornerBottomRight) : 0) |
         (left && bottom ? Bit(kCornerBottomLeft) : 0);
}

// A click takes the last test that holds, in corner order: on a small zone bottom-left wins.
std::int32_t ClickedCorner(unsigned tests) {
  for (std::int32_t corner :
       {kCornerBottomLeft, kCornerBottomRight, kCornerTopRight, kCornerTopLeft})
    if ((tests & Bit(corner)) != 0) return corner;
  return kNoCorner;
}

DeviceRect DeviceRectOf(PageViewHandle pageView, const FixedRect& rect) {
  DeviceRect device{};
  CallHost<acroview::PageToDeviceRect>(pageView, &rect, &device);
  return device;
}

bool operator==(const DeviceRect& a, const DeviceRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The dragged rectangle ordered and held inside the crop box.
DeviceRect OrderedInside(const DeviceRect& r, const DeviceRect& crop) {
  const auto clamp = [](int value, int low, int high) {
    return static_cast<std::int16_t>(std::max(low, std::min(value, high)));
  };
  return DeviceRect{clamp(std::min(r.left, r.right), crop.left, crop.right),
                    clamp(std::min(r.top, r.bottom), crop.top, crop.bottom),
                    clamp(std::max(r.left, r.right), crop.left, crop.right),
                    clamp(std::max(r.top, r.bottom), crop.top, crop.bottom)};
}

// Marks the crop box of page for repainting, with page made the conversion page meanwhile.
void RedrawNeighbour(PageViewHandle pageView, std::int32_t page, std::int32_t current) {
  CallHost<acroview::SetConversionPage>(pageView, page);
  const DocHandle doc =
      CallHost<acroview::ViewDocument>(CallHost<acroview::PageViewDocView>(pageView));
  FixedRect cropBox{};
  CallHost<pdmodel::PageCropBox>(AcquiredPage(doc, page).get(), &cropBox);
  const DeviceRect device = DeviceRectOf(pageView, cropBox);
  CallHost<acroview::Invalidate>(pageView, &device);
  CallHost<acroview::RedrawNow>(pageView);
  CallHost<acroview::SetConversionPage>(pageView, current);
}

// The page shown and, unless the view shows one page at a time, its neighbours. False when the view
// has no document.
bool RedrawAroundShownPage(PageViewHandle pageView) {
  const std::int32_t current = CallHost<acroview::PageViewPageNumber>(pageView);
  const AVDoc view = CallHost<acroview::PageViewDocView>(pageView);
  const DocHandle doc = view == nullptr ? nullptr : CallHost<acroview::ViewDocument>(view);
  if (doc == nullptr) return false;
  const std::int32_t count = CallHost<pdmodel::PageCount>(doc);
  const std::int32_t layout = CallHost<acroview::PageViewLayout>(pageView);
  RedrawShownPage(pageView);
  if (layout == acroview::kLayoutSinglePage) return true;
  if (current > 0) RedrawNeighbour(pageView, current - 1, current);
  if (current < count - 1) RedrawNeighbour(pageView, current + 1, current);
  return true;
}

std::string Prompt(unsigned id) {
  char text[512] = "";
  LoadResourceString(DialogResources(), id, text, sizeof text);
  return text;
}

// Two selected zones of one type become continuous zones, or stop being so when either is one.
bool ToggleContinuous(PageViewHandle pageView, bool baseAnswer) {
  std::int32_t count = 0;
  CZoneAnnot** selected = GetSelectedZones(CallHost<acroview::PageViewDocView>(pageView), &count);
  ZoneArray zones;
  zones.Take(selected, count);
  if (zones.Count() != 2) return true;
  const ZoneTypeCode type = GetZoneKey(*zones[0], kKeyZoneType);
  if (!IsZoneType(type) || GetZoneKey(*zones[1], kKeyZoneType) != type) return true;
  const bool unchain = GetZoneKey(*zones[0], kKeyContinuousZones) == 1 ||
                       GetZoneKey(*zones[1], kKeyContinuousZones) == 1;
  if (gPrefs.ConfirmContinuousZones == 1 &&
      ShowMessageBox(Prompt(unchain ? kUnchainPrompt : kChainPrompt), gAppInfo.productName,
                     kMbYesNo) != kIdYes)
    return baseAnswer;
  SetZoneKey(*zones[0], kKeyContinuousZones, unchain ? 0 : 1);
  SetZoneKey(*zones[1], kKeyContinuousZones, unchain ? 0 : 1);
  return RedrawAroundShownPage(pageView) ? baseAnswer : true;
}

void SetSystemCursor(int id) {
  // The platform's cursors are opaque to the host, as its own are to us.
  CallHost<acroview::SetCursor>(
      reinterpret_cast<CursorHandle>(const_cast<SystemCursor*>(LoadSystemCursor(id))));
}

}  // namespace

bool CZoneAnnot::OnClick(PageViewHandle pageView, std::int16_t x, std::int16_t y,
                         std::int32_t flags, std::int32_t clicks) {
  bool answer = false;
  const std::optional<ErrorCode> error = RunGuarded([&] {
    if (!ZoneToolIsActive()) return;
    answer = CPDFAnnot::OnClick(pageView, x, y, flags, clicks);
    if (!IsSelected() || (flags & kExtendSelection) != 0) return;
    if (clicks == 2) {
      answer = ToggleContinuous(pageView, answer);
    } else if (clicks == 1) {
      FixedRect rect{};
      GetRect(&rect);
      const DeviceRect device = DeviceRectOf(pageView, rect);
      const std::int32_t corner = ClickedCorner(CornerTests(device, x, y));
      if (corner != kNoCorner) ResizeByCorner(pageView, x, y, corner, device);
      else if (gStartZoneDrag != nullptr) gStartZoneDrag(pageView);
      answer = true;
    }
  });
  if (!error) return answer;
  ReportZoneError(kSiteZoneClick);
  return true;
}

// The new rectangle is held inside the crop box of the zone's own page, so a zone never leaves it.
void CZoneAnnot::ResizeByCorner(PageViewHandle pageView, std::int16_t x, std::int16_t y,
                                std::int32_t corner, const DeviceRect& device) {
  const DeviceRect crop = DeviceRectOf(pageView, OwnCropBox());
  DeviceRect dragged = device;
  CallHost<acroview::DragCorner>(pageView, x, y, &device, &dragged, corner, 0);
  if (dragged == device) return;
  const DeviceRect inside = OrderedInside(dragged, crop);
  FixedRect rect{};
  CallHost<acroview::DeviceToPageRect>(pageView, &inside, &rect);
  if (rect.top - rect.bottom <= kMinimumSide || rect.right - rect.left <= kMinimumSide) return;
  SetRect(rect.left, rect.top, rect.right, rect.bottom);
  CallHost<acroview::RedrawNow>(pageView);
}

bool CZoneAnnot::AdjustCursor(PageViewHandle pageView, std::int16_t x, std::int16_t y) {
  bool answer = false;
  const std::optional<ErrorCode> error = RunGuarded([&] {
    if (!ZoneToolIsActive() || (CallHost<acroview::HostStateWord>() & kHostStateBusy) != 0) return;
    CursorHandle standard = CallHost<acroview::StandardCursor>(kCursorArrow);
    FixedRect rect{};
    GetRect(&rect);
    const unsigned tests = IsSelected() ? CornerTests(DeviceRectOf(pageView, rect), x, y) : 0;
    if ((tests & (Bit(kCornerTopLeft) | Bit(kCornerBottomRight))) != 0)
      SetSystemCursor(kIdcSizeNwse);
    else if ((tests & (Bit(kCornerBottomLeft) | Bit(kCornerTopRight))) != 0)
      SetSystemCursor(kIdcSizeNesw);
    else CallHost<acroview::SetCursor>(standard);
    answer = true;
  });
  if (!error) return answer;
  ReportZoneError(kSiteZoneCursor);
  return true;
}
