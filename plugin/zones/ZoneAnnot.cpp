/*
 * Implements the zone annotation's behaviour in the page view: keyboard edits of type, layout and
 * orientation, the properties dialog, copy, selection, and reactions to key changes. Each
 * host-facing operation runs inside Framed, so a host error is caught there and shown as the
 * unknown-error alert with that operation's site code. The dialog and copy command come through
 * global hooks, and a null hook makes its operation do nothing. Repaints and the modified flag go
 * to the zone's own document view, found through its mirror page.
 */
#include "plugin/zones/ZoneAnnot.h"

#include <cctype>
#include <cstdlib>
#include <new>
#include <optional>

#include "model/PDFDoc.h"
#include "platform/hostapi/AcquiredPage.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/hostapi/Win.h"
#include "plugin/base/AppInfo.h"
#include "plugin/base/Messages.h"
#include "plugin/zones/ZoneNames.h"

ZoneCommandProc gRunZoneCommand = nullptr;
ZonePropertiesDialogProc gZonePropertiesDialog = nullptr;
ZoneDragProc gStartZoneDrag = nullptr;

namespace {

// Runs body in a frame; a host error is shown with the site's code. Answers whether one was.
template <class Body>
bool Framed(int site, Body&& body) {
  const std::optional<ErrorCode> error = RunGuarded(body);
  if (error) ReportZoneError(site);
  // True means a host error was caught and already shown, so callers need not report it again.
  return error.has_value();
}

// Keys whose change alters how the zone is drawn: its rectangle, type, layout and orientation.
bool IsRepaintKey(Atom key) {
  for (const char* name : {"Rect", kKeyZoneType.name, kKeyTextLayout.name, kKeyVertical.name})
    if (key == AtomOf(name)) return true;
  return false;
}

}  // namespace

void ReportZoneError(int site) {
  ShowMessage(kSeverityError, kMsgUnknownError, gAppInfo.productName, site);
}

CZoneAnnot::CZoneAnnot(Fixed left, Fixed top, Fixed right, Fixed bottom)
    : CPDFAnnot(AtomOf(gZoneSubtype.c_str()), left, top, right, bottom) {}

CCosObject* CZoneAnnot::Clone() const {
  // A failed allocation is raised as the host's out-of-memory error, so it travels like any other
  // host error instead of as a C++ exception.
  try {
    return new CZoneAnnot(*this);
  } catch (const std::bad_alloc&) {
    HostRaise(kErrNoMemory);
  }
}

bool CZoneAnnot::OnKeyDown(std::uint16_t key, std::int32_t) {
  bool changed = false;
  const bool failed = Framed(kSiteZoneKeyDown, [&] {
    const ZoneTypeCode type = GetZoneKey(*this, kKeyZoneType);
    const TextLayoutCode layout = GetZoneKey(*this, kKeyTextLayout);
    const std::int32_t vertical = GetZoneKey(*this, kKeyVertical);
    ZoneTypeCode newType = type;
    TextLayoutCode newLayout = layout;
    std::int32_t newVertical = vertical;
    const bool text = type == ZONE_TEXT, graphic = type == ZONE_GRAPHIC;
    // Letters are matched case-insensitively; keys of 128 and above are compared as they are.
    switch (key < 128 ? std::toupper(key) : key) {
      case '\t':
        // Tab steps the type code by one modulo 3, so the third code wraps to the first; an
        // unrecognised type code is left as it is.
        if (IsZoneType(type)) newType = static_cast<ZoneTypeCode>((type + 1) % 3);
        break;
      case 'F':
        if (text) newLayout = LAYOUT_FLOW;
        break;
      case 'P':
        if (text) newLayout = LAYOUT_PRESERVE;
        break;
      case 'G': newType = ZONE_GRAPHIC; break;
      case 'T': newType = ZONE_TABLE; break;
      case 'X': newType = ZONE_TEXT; break;
      case 'H':
        if (!graphic) newVertical = 0;
        break;
      case 'V':
        if (!graphic) newVertical = 1;
        break;
      default: break;
    }
    // A layout chosen by key overrides the preferences, so use-preferences is cleared before the
    // layout is written.
    if (newLayout != layout) {
      SetZoneKey(*this, kKeyUsePreferences, 0);
      SetZoneKey(*this, kKeyTextLayout, newLayout);
    }
    if (newType != type) SetZoneKey(*this, kKeyZoneType, newType);
    if (newVertical != vertical) SetZoneKey(*this, kKeyVertical, newVertical);
    changed = newLayout != layout || newType != type || newVertical != vertical;
  });
  // True when a key changed the zone or when a host error was caught and shown.
  return failed || changed;
}

// The crop box is the zone's own page's, so the dialog's limits hold for a zone on any visible
// page.
void CZoneAnnot::ShowProperties(AVDoc view) {
  Framed(kSiteZoneProperties, [&] {
    const PageViewHandle pageView = CallHost<acroview::ViewPageView>(view);
    const FixedRect inch{0, FixedFromInt(72), FixedFromInt(72), 0};
    DeviceRect device{};
    CallHost<acroview::PageToDeviceRect>(pageView, &inch, &device);
    // The width in device pixels of a 72-point square, e.g. 144 when the view draws two pixels per
    // point.
    const std::int32_t pixelsPerInch = std::abs(device.right - device.left);
    const FixedRect cropBox = OwnCropBox();
    const WindowHandle parent = CallHost<win::ViewWindow>(view);
    // A chained continuous zone gets no dialog. The crop box above is still looked up first, and a
    // zone on no page raises there.
    if (GetZoneKey(*this, kKeyContinuousZones) == 1 || gZonePropertiesDialog == nullptr) return;
    ZoneProperties chosen{};
    if (!gZonePropertiesDialog(this, pixelsPerInch, cropBox, parent, &chosen)) return;
    SetZoneKey(*this, kKeyZoneType, static_cast<ZoneTypeCode>(chosen.zoneType));
    SetZoneKey(*this, kKeyVertical, chosen.vertical);
    SetZoneKey(*this, kKeyUsePreferences, chosen.usePreferences);
    SetZoneKey(*this, kKeyTextLayout, static_cast<TextLayoutCode>(chosen.textLayout));
    SetZoneKey(*this, kKeyResolution, static_cast<ResolutionCode>(chosen.resolution));
    // The custom resolution is written only with the custom setting, so a stored custom value
    // survives switching to another setting.
    if (chosen.resolution == RES_CUSTOM) SetZoneKey(*this, kKeyCustomRes, chosen.customRes);
    SetZoneKey(*this, kKeyColorDepth, static_cast<ColorDepthCode>(chosen.colorDepth));
  });
}

// The first object of the selection copies every selected zone at once.
void CZoneAnnot::Copy(AVDoc, int index, int) {
  // Later objects of the same selection do nothing, so the command runs once per copy.
  if (index == 0 && gRunZoneCommand != nullptr) gRunZoneCommand(kCommandCopyZones);
}

void CZoneAnnot::Select(PageViewHandle pageView, bool highlight) {
  Framed(kSiteZoneSelect, [&] { CPDFAnnot::Select(pageView, highlight); });
}

void CZoneAnnot::Deselect(PageViewHandle pageView, bool highlight) {
  Framed(kSiteZoneDeselect, [&] { CPDFAnnot::Deselect(pageView, highlight); });
}

// The old area is repainted in the zone's own view, which need not be the active one.
void CZoneAnnot::OnKeyChanging(Atom key) {
  Framed(kSiteZoneKeyChanging, [&] {
    // The old area is repainted before the rectangle moves; OnKeyChanged repaints the new one.
    if (key == AtomOf("Rect")) RepaintOwnArea();
  });
}

void CZoneAnnot::OnKeyChanged(Atom key) {
  Framed(kSiteZoneKeyChanged, [&] {
    MarkModified(OwnView());
    // A new rectangle makes the collected phrase copies stale, so they are dropped.
    if (key == AtomOf("Rect")) ClearContent();
    if (IsRepaintKey(key)) RepaintOwnArea();
  });
}

void CZoneAnnot::Invalidate() {
  Framed(kSiteZoneInvalidate, [&] {
    MarkModified(OwnView());
    CPDFAnnot::Invalidate();
  });
}

FixedRect CZoneAnnot::OwnCropBox() const {
  if (GetPage() == nullptr || GetPage()->GetDoc() == nullptr) HostRaise(kErrMissingObject);
  const DocHandle doc = CallHost<acroview::ViewDocument>(GetPage()->GetDoc()->GetAVDoc());
  const AcquiredPage page(doc, GetPage()->GetNumber());
  FixedRect cropBox{};
  CallHost<pdmodel::PageCropBox>(page.get(), &cropBox);
  return cropBox;
}

AVDoc CZoneAnnot::OwnView() const {
  const CPDFDoc* doc = GetPage() == nullptr ? nullptr : GetPage()->GetDoc();
  return doc == nullptr ? nullptr : doc->GetAVDoc();
}

void CZoneAnnot::RepaintOwnArea() {
  const AVDoc view = OwnView();
  if (view == nullptr || GetPage()->GetNumber() == -1) return;
  const PageViewHandle pageView = CallHost<acroview::ViewPageView>(view);
  if (pageView != nullptr) Redraw(pageView);
}

void CZoneAnnot::MarkModified(AVDoc view) {
  if (view == nullptr || !CallHost<base::HasCapability>("CanEdit")) return;
  CallHost<pdmodel::SetDocumentFlags>(CallHost<acroview::ViewDocument>(view), kDocModified);
}
