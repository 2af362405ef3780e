// AcroView table: notifications, page-view hooks and drawing ports.
#include "platform/host/Host.h"
#include "platform/hostapi/AcroView.h"

namespace {

void RegisterNotificationEntry(std::int32_t code, ExtensionId extension, HostProc proc,
                               void* clientData) {
  // Only a null procedure is refused; the code, extension and client data are passed on as given.
  if (proc == nullptr) Host::Raise(kErrBadArgument);
  Host::Current().Notifications().Register(code, extension, proc, clientData);
}

// Unlike notifications, these three hooks pass their procedure on to the host's hooks without a
// null check.
void RegisterDrawEntry(PageViewDrawProc proc, void* clientData) {
  Host::Current().Hooks().SetDraw(proc, clientData);
}
void RegisterClickEntry(PageViewClickProc proc, void* clientData) {
  Host::Current().Hooks().SetClick(proc, clientData);
}
void RegisterCursorEntry(PageViewCursorProc proc, void* clientData) {
  Host::Current().Hooks().SetCursor(proc, clientData);
}

// Each drawing entry below finds its page view through the host's views from the handle it is
// given.
HostPageView& PageViewOf(PageViewHandle pageView) {
  return Host::Current().Views().Find(pageView).PageView();
}

DrawingPort* AcquirePortEntry(PageViewHandle pageView) {
  HostPageView& pv = PageViewOf(pageView);
  // The port is sized to the page view's window width and height as they are when it is acquired.
  return Host::Current().Ports().Acquire(pageView, pv.WindowWidth(), pv.WindowHeight());
}
void ReleasePortEntry(DrawingPort* port) { Host::Current().Ports().Release(port); }
void SetColorEntry(PageViewHandle pageView, const HostColor* color) {
  // Only a color whose space is 1 is accepted; a null color or any other space raises
  // kErrBadArgument.
  if (color == nullptr || color->space != 1) Host::Raise(kErrBadArgument);
  // The ports are addressed by the Handle() of the page view found, which SetColor and Fill share.
  Host::Current().Ports().SetColor(PageViewOf(pageView).Handle(), *color);
}
void FillEntry(PageViewHandle pageView, const DeviceRect* rect) {
  // A null rectangle raises kErrBadArgument before any port is touched.
  if (rect == nullptr) Host::Raise(kErrBadArgument);
  Host::Current().Ports().Fill(PageViewOf(pageView).Handle(), *rect);
}

}  // namespace

void ServeAcroViewEntries(ServedTable& table) {
  table.Serve<acroview::RegisterNotification>(&RegisterNotificationEntry);
  table.Serve<acroview::RegisterPageViewDrawing>(&RegisterDrawEntry);
  table.Serve<acroview::RegisterPageViewClick>(&RegisterClickEntry);
  table.Serve<acroview::RegisterPageViewCursor>(&RegisterCursorEntry);
  table.Serve<acroview::SetDrawingColor>(&SetColorEntry);
  table.Serve<acroview::FillDeviceRect>(&FillEntry);
  table.Serve<acroview::AcquireDrawingPort>(&AcquirePortEntry);
  table.Serve<acroview::ReleaseDrawingPort>(&ReleasePortEntry);
}
