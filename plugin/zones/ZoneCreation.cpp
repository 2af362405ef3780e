/*
 * Creates zones for the automation from a rectangle given in percent of a page's crop box. The
 * zone is appended to the page first. Its content is collected when type or vertical detection
 * needs it, and its keys are then set from the requested kind, the preferences and the
 * automation's globals. The collected content only serves detection and is cleared once the keys
 * are written.
 */
#include "plugin/zones/ZoneCreation.h"

#include <memory>
#include <optional>

#include "layout/ZoneClassifier.h"
#include "model/PDFDoc.h"
#include "model/PageReading.h"
#include "platform/hostapi/AcquiredPage.h"
#include "platform/hostapi/HostFrame.h"
#include "plugin/base/DocManager.h"
#include "plugin/base/Preferences.h"
#include "plugin/zones/PercentRect.h"
#include "plugin/zones/ZoneAnnot.h"

std::int32_t gAutomationNextID = 1;
std::int32_t gAutomationCustomRes = 0;
std::int32_t gAutomationColorDepth = 0;

namespace {

// The zone type and text layout an automation code asks for; detection decides the type for code 0.
struct AutomationKind {
  ZoneTypeCode zoneType;
  TextLayoutCode textLayout;
};

AutomationKind KindOf(std::int32_t code, const CZoneAnnot& zone) {
  const auto preference = static_cast<TextLayoutCode>(gPrefs.TextLayout);
  switch (code) {
    // Detection reads zone.elements, so the content must already be collected.
    case AUTO_ZONE_DETECT: return {DetectedZoneType(zone), preference};
    case AUTO_ZONE_FLOW: return {ZONE_TEXT, LAYOUT_FLOW};
    case AUTO_ZONE_PRESERVE: return {ZONE_TEXT, LAYOUT_PRESERVE};
    case AUTO_ZONE_TABLE: return {ZONE_TABLE, preference};
    case AUTO_ZONE_GRAPHIC: return {ZONE_GRAPHIC, preference};
    default: return {ZONE_TEXT, preference};
  }
}

template <class T>
bool CreateAtPercent(AVDoc view, std::int32_t pageIndex, T left, T bottom, T right, T top,
                     std::int32_t code) {
  // Both checks come before any host call, so nothing is made for a bad view or rectangle.
  if (view == nullptr || CheckPercentRect(left, bottom, right, top) != PercentRectFault::kNone)
    return false;
  bool made = false;
  // A host error caught here leaves made false, so the answer is false.
  RunGuarded([&] {
    const DocHandle doc = CallHost<acroview::ViewDocument>(view);
    CPDFDoc* mirror = doc == nullptr ? nullptr : FindDocByAVDoc(view);
    if (mirror == nullptr || CallHost<acroview::ViewPageView>(view) == nullptr) return;
    // The page index is 0-based: for a three-page document only 0, 1 and 2 are accepted.
    if (pageIndex < 0 || pageIndex >= CallHost<pdmodel::PageCount>(doc)) return;
    CPDFPage* page = mirror->GetPage(pageIndex);
    FixedRect crop{};
    {
      // The host page is held only while its crop box is read.
      const AcquiredPage hostPage(doc, pageIndex);
      CallHost<pdmodel::PageCropBox>(hostPage.get(), &crop);
    }
    CZoneAnnot* zone = AppendNewZone(*page, PercentRectOnPage(crop, left, bottom, right, top));
    // Content is needed to detect the type, and to detect the vertical flag when DefaultOrient is
    // automatic (0).
    const bool collect = code == AUTO_ZONE_DETECT || gPrefs.DefaultOrient == 0;
    // On failure CollectForDetection has already taken the zone off its page and cleared the
    // pointer.
    if (collect && !CollectForDetection(zone)) return;
    const AutomationKind kind = KindOf(code, *zone);
    SetZoneKey(*zone, kKeyVertical, NewZoneVertical(*zone));
    SetZoneKey(*zone, kKeyZoneType, kind.zoneType);
    // Post-increment: the first zone gets 1, the next 2; a creation that stops before here leaves
    // the counter unchanged.
    SetZoneKey(*zone, kKeyID, gAutomationNextID++);
    SetZoneKey(*zone, kKeyTextLayout, static_cast<TextLayoutCode>(gPrefs.TextLayout));
    SetZoneKey(*zone, kKeyUsePreferences, 1);
    SetZoneKey(*zone, kKeyTextLayout, kind.textLayout);
    SetZoneKey(*zone, kKeyResolution, RES_CUSTOM);
    SetZoneKey(*zone, kKeyCustomRes, gAutomationCustomRes);
    SetZoneKey(*zone, kKeyColorDepth, static_cast<ColorDepthCode>(gAutomationColorDepth));
    // Kind and vertical flag are already read above, so the detection content can be dropped only
    // now.
    if (collect) zone->ClearContent();
    made = true;
  });
  return made;
}

}  // namespace

CZoneAnnot* AppendNewZone(CPDFPage& page, const FixedRect& rect) {
  auto zone = std::make_unique<CZoneAnnot>(rect.left, rect.top, rect.right, rect.bottom);
  // The unique_ptr deletes the zone if AddAnnot throws; once it returns, the page owns the zone.
  page.AddAnnot(zone.get(), -2);
  return zone.release();
}

bool CollectForDetection(CZoneAnnot*& zone) {
  BeginPageReadPass();
  if (zone->CollectContent(true)) return true;
  CPDFPage* page = zone->GetPage();
  // A zone with no page, or not found on it, is left alone and only the caller's pointer is
  // cleared.
  const int index = page == nullptr ? -1 : page->FindAnnotObject(zone);
  if (index >= 0) page->RemoveAnnot(index);
  zone = nullptr;
  return false;
}

std::int32_t NewZoneVertical(const CZoneAnnot& zone) {
  switch (gPrefs.DefaultOrient) {
    // Automatic (0) uses detection, 2 forces vertical, and any other value gives horizontal.
    case 0: return DetectVerticalText(zone.elements) == 1 ? 1 : 0;
    case 2: return 1;
    default: return 0;
  }
}

ZoneTypeCode DetectedZoneType(const CZoneAnnot& zone) {
  FixedRect rect{};
  zone.GetRect(&rect);
  // The rectangle goes from 16.16 fixed to float points for the classifier.
  const CFloatRect area(static_cast<float>(FixedToDouble(rect.left)),
                        static_cast<float>(FixedToDouble(rect.top)),
                        static_cast<float>(FixedToDouble(rect.right)),
                        static_cast<float>(FixedToDouble(rect.bottom)));
  const ZoneTypeCode type = DetectZoneType(area, zone.elements);
  return IsZoneType(type) ? type : ZONE_TEXT;
}

bool CreateZoneAtPercentRect(AVDoc view, std::int32_t page, std::int32_t left, std::int32_t bottom,
                             std::int32_t right, std::int32_t top, std::int32_t type) {
  return CreateAtPercent(view, page, left, bottom, right, top, type);
}

bool CreateZoneAtPercentRectF(AVDoc view, std::int32_t page, float left, float bottom, float right,
                              float top, std::int32_t type) {
  return CreateAtPercent(view, page, left, bottom, right, top, type);
}
