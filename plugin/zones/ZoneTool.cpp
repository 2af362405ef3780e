#include "plugin/zones/ZoneTool.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "model/PDFDoc.h"
#include "platform/hostapi/HostFrame.h"
#include "plugin/base/AppInfo.h"
#include "plugin/base/DocManager.h"
#include "plugin/base/Messages.h"
#include "plugin/base/Preferences.h"
#include "plugin/base/WrappedProcs.h"
#include "plugin/zones/ZoneAnnot.h"
#include "plugin/zones/ZoneCreation.h"
#include "plugin/zones/ZoneNames.h"
#include "plugin/zones/ZoneSelection.h"

ToolRecord gZoneTool{};
std::int32_t gZoneToolNextID = 1;

namespace {

constexpr ErrorCode kErrNoPage = 1;
constexpr std::int32_t kCopyAllowed = 0x10;
constexpr Fixed kMinimumZoneSide = FixedFromInt(12);

HostBool AnswerTrue() { return 1; }

// The crop box of the page the view shows, in device space.
DeviceRect ShownCropBox(PageViewHandle pageView) {
  FixedRect crop{};
  CallHost<pdmodel::PageCropBox>(CallHost<acroview::PageViewPage>(pageView), &crop);
  DeviceRect device{};
  CallHost<acroview::PageToDeviceRect>(pageView, &crop, &device);
  return device;
}

// The dragged rectangle ordered and kept inside the crop box; a drag wholly outside it collapses on
// the box's edge instead of turning inside out.
DeviceRect ClampedDrag(const DeviceRect& drag, const DeviceRect& crop) {
  DeviceRect r{std::max(std::min(drag.left, drag.right), crop.left),
               std::max(std::min(drag.top, drag.bottom), crop.top),
               std::min(std::max(drag.left, drag.right), crop.right),
               std::min(std::max(drag.top, drag.bottom), crop.bottom)};
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}

// A click on empty page: no zone is made; a zone of the small rectangle stands in as the current
// annotation, and the selection is empty.
void ClickOnEmptyPage(AVDoc view, const FixedRect& rect) {
  CallHost<acroview::ClearSelection>(view, HostBool{1});
  auto stand = std::make_unique<CZoneAnnot>(rect.left, rect.top, rect.right, rect.bottom);
  SetCurrentAnnot(view, stand.get());
  stand.release();
}

ZoneTypeCode ToolZoneType(const CZoneAnnot& zone) {
  switch (gPrefs.DefaultZone) {
    case 0: return DetectedZoneType(zone);
    case 2: return ZONE_TABLE;
    case 3: return ZONE_GRAPHIC;
    default: return ZONE_TEXT;
  }
}

// Orientation and type by the preferences (from the content where they say automatic), then the
// other keys in the order zones have always been written. False when the zone had to go.
bool GiveToolZoneKeys(CZoneAnnot*& zone) {
  const bool collect = gPrefs.DefaultOrient == 0 || gPrefs.DefaultZone == 0;
  if (collect && !CollectForDetection(zone)) return false;
  const auto layout = static_cast<TextLayoutCode>(gPrefs.TextLayout);
  SetZoneKey(*zone, kKeyVertical, NewZoneVertical(*zone));
  SetZoneKey(*zone, kKeyZoneType, ToolZoneType(*zone));
  SetZoneKey(*zone, kKeyID, gZoneToolNextID++);
  SetZoneKey(*zone, kKeyTextLayout, layout);
  SetZoneKey(*zone, kKeyUsePreferences, 1);
  SetZoneKey(*zone, kKeyTextLayout, layout);
  SetZoneKey(*zone, kKeyResolution, static_cast<ResolutionCode>(gPrefs.ResSetting));
  SetZoneKey(*zone, kKeyCustomRes, gPrefs.CustomRes);
  SetZoneKey(*zone, kKeyColorDepth, static_cast<ColorDepthCode>(gPrefs.ColorDepth));
  SetZoneKey(*zone, kKeyContinuousZones, 0);
  if (collect) zone->ClearContent();
  return true;
}

// Steps after the hit tests: the drag, then a new zone of it with its keys, selected as the flags
// say.
HostBool DragNewZone(AVDoc view, DocHandle doc, CPDFPage& page, PageViewHandle pageView,
                     std::int16_t x, std::int16_t y, std::int32_t flags, std::int32_t clicks,
                     const DeviceRect& crop) {
  DeviceRect drag{};
  CallHost<acroview::DragRect>(pageView, x, y, &drag);
  const DeviceRect device = ClampedDrag(drag, crop);
  FixedRect rect{};
  CallHost<acroview::DeviceToPageRect>(pageView, &device, &rect);
  if (rect.top - rect.bottom < kMinimumZoneSide || rect.right - rect.left < kMinimumZoneSide) {
    ClickOnEmptyPage(view, rect);
    return 1;
  }
  CZoneAnnot* zone = AppendNewZone(page, rect);
  if (CallHost<base::HasCapability>("CanEdit"))
    CallHost<pdmodel::SetDocumentFlags>(doc, kDocModified);
  if (!GiveToolZoneKeys(zone)) return 1;
  if ((flags & 0x2) != 0 || CountSelectedZones(view) == 0)
    zone->CPDFAnnot::OnClick(pageView, x, y, flags, clicks);
  DeviceRect area{};
  CallHost<acroview::PageToDeviceRect>(pageView, &rect, &area);
  CallHost<acroview::Invalidate>(pageView, &area);
  return 1;
}

}  // namespace

void RegisterZoneTool(ExtensionId plugIn) {
  gZoneTool = ToolRecord{};
  gZoneTool.size = sizeof(ToolRecord);
  gZoneTool.activate = Wrapped(plugIn, &ZoneToolActivate);
  gZoneTool.deactivate = Wrapped(plugIn, &ZoneToolDeactivate);
  gZoneTool.click = Wrapped(plugIn, &ZoneToolClick);
  gZoneTool.getType = Wrapped(plugIn, &ZoneToolGetType);
  gZoneTool.available = Wrapped(plugIn, &AnswerTrue);
  gZoneTool.number = 1000;
  CallHost<acroview::RegisterTool>(&gZoneTool);
}

void ZoneToolActivate() {
  RunGuarded([] {
    const AVDoc view = CallHost<acroview::ActiveView>();
    if (view == nullptr) return;
    auto current = std::make_unique<CZoneAnnot>(0, 0, 0, 0);
    SetCurrentAnnot(view, current.get());
    current.release();
  });
}

// Without an active view the current annotation goes all the same, so no stale one outlives the
// tool.
void ZoneToolDeactivate() {
  const std::optional<ErrorCode> error = RunGuarded([] {
    const AVDoc view = CallHost<acroview::ActiveView>();
    if (view != nullptr) SetCurrentAnnot(view, nullptr);
  });
  DeleteCosObject(gCurrentAnnot);
  gCurrentAnnot = nullptr;
  if (error) ReportZoneError(kSiteZoneToolDeactivate);
}

HostBool ZoneToolClick(ToolRecord*, PageViewHandle pageView, std::int16_t x, std::int16_t y,
                       std::int32_t flags, std::int32_t clicks) {
  HostBool answer = 1;
  CPDFAnnot* hit = nullptr;
  const std::optional<ErrorCode> error = RunGuarded([&] {
    const AVDoc view = CallHost<acroview::PageViewDocView>(pageView);
    const DocHandle doc = view == nullptr ? nullptr : CallHost<acroview::ViewDocument>(view);
    CPDFDoc* mirror = doc == nullptr ? nullptr : FindDocByAVDoc(view);
    if (mirror == nullptr) HostRaise(kErrNoPage);
    CPDFPage* page = mirror->GetPage(CallHost<acroview::PageViewPageNumber>(pageView));
    if (page == nullptr) HostRaise(kErrNoPage);
    if ((CallHost<pdmodel::Permissions>(doc) & kCopyAllowed) == 0) {
      ShowMessage(kSeverityInformation, kMsgSecurity, gAppInfo.productName);
      return;
    }
    const DeviceRect crop = ShownCropBox(pageView);
    std::int32_t hostHit = 0;
    if (CallHost<acroview::HitTest>(pageView, x, y, &hostHit) && (flags & 0x1) == 0) {
      answer = 0;
      return;
    }
    hit = page->GetAnnotAtPoint(pageView, x, y);
    if (hit != nullptr && (flags & 0x1) == 0) return;
    hit = nullptr;
    answer = DragNewZone(view, doc, *page, pageView, x, y, flags, clicks, crop);
  });
  if (error) {
    ReportZoneError(kSiteZoneToolClick);
    return 1;
  }
  // The zone's own click reports its errors; none may reach the host.
  if (hit != nullptr &&
      RunGuarded([&] { answer = HostBool{hit->OnClick(pageView, x, y, flags, clicks)}; }))
    return 1;
  return answer;
}

Atom ZoneToolGetType() { return AtomOf(gZoneToolName.c_str()); }

bool ZoneToolIsActive() {
  ToolRecord* tool = CallHost<acroview::ActiveTool>();
  return tool != nullptr && CallHost<acroview::ToolType>(tool) == ZoneToolGetType();
}
