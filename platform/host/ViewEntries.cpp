// AcroView table: document views, page views, the selection and cursors.
#include <iostream>

#include "platform/host/FixedMath.h"
#include "platform/host/Host.h"
#include "platform/host/SaveFailure.h"

namespace {

ViewList& Views() { return Host::Current().Views(); }
// Each lookup raises kErrBadArgument for a handle of no open view, so every entry below rejects a
// stale handle before acting.
HostView& View(AVDoc view) { return Views().Find(view); }
// A page-view handle resolves through the document view that owns it.
HostPageView& PageView(PageViewHandle pageView) { return Views().Find(pageView).PageView(); }
const SelectionServerList& Servers() { return Host::Current().SelectionServers(); }

AVDoc ActiveViewEntry() {
  HostView* active = Views().Active();
  // Null when no view is open.
  return active == nullptr ? nullptr : active->Handle();
}

AVDoc OpenViewEntry(DocHandle doc, std::int32_t) {
  // Opening a document that already has a view activates and returns that view rather than making
  // a second; the second argument is ignored.
  return Views().Open(Host::Current().Documents().Find(doc)).Handle();
}

HostBool CloseViewEntry(AVDoc view, HostBool) {
  // The flag is ignored; the answer is 1 whenever Close returns.
  Views().Close(View(view));
  return 1;
}

DocHandle ViewDocumentEntry(AVDoc view) { return View(view).Document().Handle(); }
PageViewHandle ViewPageViewEntry(AVDoc view) { return View(view).PageView().Handle(); }

// The plug-in hears only that the save failed; whoever runs the host reads why.
HostBool SaveViewDocumentEntry(AVDoc view) {
  HostDocument& doc = View(view).Document();
  try {
    doc.Save();
  } catch (const HostError& error) {
    // The reason goes to standard error under the host's name; the same error is then rethrown, so
    // the entry still fails for the plug-in.
    std::cerr << "vesk-host: cannot save " << doc.FileName() << ": "
              << SaveFailureReason(error.code) << "\n";
    throw;
  }
  return 1;
}

Atom SelectionTypeEntry(AVDoc view) { return View(view).SelectionType(); }
// The data pointer is passed out as the view holds it.
void* SelectionDataEntry(AVDoc view) { return View(view).SelectionData(); }

HostBool SetSelectionEntry(AVDoc view, Atom type, void* data, HostBool highlight) {
  // A nonzero highlight becomes true, and the answer is 1 whenever SetSelection returns.
  View(view).SetSelection(Servers(), type, data, highlight != 0);
  return 1;
}

HostBool ClearSelectionEntry(AVDoc view, HostBool highlight) {
  // Unlike SetSelection, this passes on ClearSelection's own answer.
  return View(view).ClearSelection(Servers(), highlight != 0);
}

void EnumSelectionEntry(AVDoc view, SelectionObjectProc proc, void* clientData) {
  // proc and clientData go to the view unchecked.
  View(view).EnumSelection(Servers(), proc, clientData);
}

void ActOnSelectionEntry(AVDoc view) { View(view).ActOnSelection(Servers()); }

HostBool RegisterSelectionServerEntry(const SelectionServerRecord* server) {
  // A null record raises kErrBadArgument before anything is registered.
  if (server == nullptr) Host::Raise(kErrBadArgument);
  Host::Current().SelectionServers().Register(*server);
  return 1;
}

// Answers the document view owning this page view.
AVDoc PageViewDocViewEntry(PageViewHandle pageView) { return PageView(pageView).View(); }

// The page shown; the page view holds it, so it is no acquisition of the caller's.
PageHandle PageViewPageEntry(PageViewHandle pageView) {
  HostPageView& view = PageView(pageView);
  // Null when no page is shown, which PageShown reports as a negative number.
  if (view.PageShown() < 0) return nullptr;
  HostDocument& doc = view.Document();
  HostPage* page = doc.AcquirePage(view.PageShown());
  if (page == nullptr) return nullptr;
  // The acquisition made only to check that the page exists is undone, so the caller owes no
  // release.
  --page->acquired;
  // The handle is made from the document id and page number, not from the HostPage pointer.
  return HostDocument::PageHandleOf(doc.Id(), view.PageShown());
}

std::int32_t PageViewPageNumberEntry(PageViewHandle pageView) {
  return PageView(pageView).PageShown();
}
// The page number goes to GoTo unchecked.
void GoToPageEntry(PageViewHandle pageView, std::int32_t page) { PageView(pageView).GoTo(page); }

void ScrollRectIntoViewEntry(PageViewHandle pageView, const DeviceRect* rect, HostBool horizontal,
                             HostBool vertical, std::int16_t margin) {
  HostPageView& view = PageView(pageView);
  // The view lookup comes first, so a bad page view is reported before a null rect.
  if (rect == nullptr) Host::Raise(kErrBadArgument);
  view.ScrollIntoView(*rect, horizontal != 0, vertical != 0, margin);
}

void InvalidateEntry(PageViewHandle pageView, const DeviceRect* rect) {
  // rect is passed through unchecked, so Invalidate decides what null means.
  PageView(pageView).Invalidate(rect);
}
// The marked areas are forgotten before the hooks draw them, so what a hook marks waits for the
// next.
void RedrawNowEntry(PageViewHandle pageView) {
  HostPageView& view = PageView(pageView);
  // Held by value because RedrawNow forgets the pending list that a reference would show.
  const std::vector<DeviceRect> areas = view.Pending();
  view.RedrawNow();
  Host::Current().Hooks().DrawAreas(view, areas);
}

Fixed PageViewZoomEntry(PageViewHandle pageView) {
  // Zoom comes from the view as a double and is converted to the host's Fixed type.
  return FixedFromDouble(PageView(pageView).Zoom());
}

void PageToDeviceRectEntry(PageViewHandle pageView, const FixedRect* page, DeviceRect* device) {
  HostPageView& view = PageView(pageView);
  // A null pointer on either side raises after the handle is checked.
  if (page == nullptr || device == nullptr) Host::Raise(kErrBadArgument);
  *device = view.PageToDevice(*page);
}

void DeviceToPageRectEntry(PageViewHandle pageView, const DeviceRect* device, FixedRect* page) {
  HostPageView& view = PageView(pageView);
  // Same checks as the page-to-device entry, with the direction reversed.
  if (page == nullptr || device == nullptr) Host::Raise(kErrBadArgument);
  *page = view.DeviceToPage(*device);
}

std::int32_t FirstVisiblePageEntry(PageViewHandle pageView) {
  // Both visible-page entries answer the page view's own numbering.
  return PageView(pageView).FirstVisible();
}
std::int32_t LastVisiblePageEntry(PageViewHandle pageView) {
  return PageView(pageView).LastVisible();
}

HostBool IsPageVisibleEntry(PageViewHandle pageView, std::int32_t page) {
  // Maps the bool onto the HostBool values 1 and 0.
  return PageView(pageView).IsVisible(page) ? 1 : 0;
}

std::int32_t SetConversionPageEntry(PageViewHandle pageView, std::int32_t page) {
  // Answers whatever SetConversionPage returns.
  return PageView(pageView).SetConversionPage(page);
}

// The stand-in lays every document's pages out one below the other.
std::int32_t PageViewLayoutEntry(PageViewHandle pageView) {
  // Only checks the handle; the answer is the same for every view.
  PageView(pageView);
  return acroview::kLayoutContinuous;
}

// These entries act on host-wide state, so they take no view handle.
std::uint32_t HostStateWordEntry() { return Host::Current().StateWord(); }
CursorHandle StandardCursorEntry(std::int32_t id) { return Host::Current().Cursors().Standard(id); }
void SetCursorEntry(CursorHandle cursor) { Host::Current().Cursors().Set(cursor); }
CursorHandle CurrentCursorEntry() { return Host::Current().Cursors().Current(); }

}  // namespace

// Puts each entry point into the served AcroView table under its selector.
void ServeViewEntries(ServedTable& table) {
  table.Serve<acroview::ActiveView>(&ActiveViewEntry);
  table.Serve<acroview::OpenView>(&OpenViewEntry);
  table.Serve<acroview::CloseView>(&CloseViewEntry);
  table.Serve<acroview::ViewDocument>(&ViewDocumentEntry);
  table.Serve<acroview::ViewPageView>(&ViewPageViewEntry);
  table.Serve<acroview::SaveViewDocument>(&SaveViewDocumentEntry);
  table.Serve<acroview::SelectionType>(&SelectionTypeEntry);
  table.Serve<acroview::SelectionData>(&SelectionDataEntry);
  table.Serve<acroview::SetSelection>(&SetSelectionEntry);
  table.Serve<acroview::ClearSelection>(&ClearSelectionEntry);
  table.Serve<acroview::EnumSelection>(&EnumSelectionEntry);
  table.Serve<acroview::ActOnSelection>(&ActOnSelectionEntry);
  table.Serve<acroview::RegisterSelectionServer>(&RegisterSelectionServerEntry);
  table.Serve<acroview::PageViewDocView>(&PageViewDocViewEntry);
  table.Serve<acroview::PageViewPage>(&PageViewPageEntry);
  table.Serve<acroview::PageViewPageNumber>(&PageViewPageNumberEntry);
  table.Serve<acroview::GoToPage>(&GoToPageEntry);
  table.Serve<acroview::ScrollRectIntoView>(&ScrollRectIntoViewEntry);
  table.Serve<acroview::Invalidate>(&InvalidateEntry);
  table.Serve<acroview::RedrawNow>(&RedrawNowEntry);
  table.Serve<acroview::PageViewZoom>(&PageViewZoomEntry);
  table.Serve<acroview::PageToDeviceRect>(&PageToDeviceRectEntry);
  table.Serve<acroview::DeviceToPageRect>(&DeviceToPageRectEntry);
  table.Serve<acroview::FirstVisiblePage>(&FirstVisiblePageEntry);
  table.Serve<acroview::LastVisiblePage>(&LastVisiblePageEntry);
  table.Serve<acroview::IsPageVisible>(&IsPageVisibleEntry);
  table.Serve<acroview::SetConversionPage>(&SetConversionPageEntry);
  table.Serve<acroview::PageViewLayout>(&PageViewLayoutEntry);
  table.Serve<acroview::HostStateWord>(&HostStateWordEntry);
  table.Serve<acroview::StandardCursor>(&StandardCursorEntry);
  table.Serve<acroview::SetCursor>(&SetCursorEntry);
  table.Serve<acroview::CurrentCursor>(&CurrentCursorEntry);
}
