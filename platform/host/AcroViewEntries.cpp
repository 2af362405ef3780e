// AcroView table: notifications and page-view hooks.
#include "platform/host/Host.h"
#include "platform/hostapi/AcroView.h"

namespace {

void RegisterNotificationEntry(std::int32_t code, ExtensionId extension, HostProc proc, void* clientData) {
  if (proc == nullptr) Host::Raise(kErrBadArgument);
  Host::Current().Notifications().Register(code, extension, proc, clientData);
}

void RegisterDrawEntry(PageViewDrawProc proc, void* clientData) { Host::Current().Hooks().SetDraw(proc, clientData); }
void RegisterClickEntry(PageViewClickProc proc, void* clientData) {
  Host::Current().Hooks().SetClick(proc, clientData);
}
void RegisterCursorEntry(PageViewCursorProc proc, void* clientData) {
  Host::Current().Hooks().SetCursor(proc, clientData);
}

}  // namespace

void ServeAcroViewEntries(ServedTable& table) {
  table.Serve<acroview::RegisterNotification>(&RegisterNotificationEntry);
  table.Serve<acroview::RegisterPageViewDrawing>(&RegisterDrawEntry);
  table.Serve<acroview::RegisterPageViewClick>(&RegisterClickEntry);
  table.Serve<acroview::RegisterPageViewCursor>(&RegisterCursorEntry);
}
