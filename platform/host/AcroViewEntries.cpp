// AcroView table: notifications.
#include "platform/host/Host.h"
#include "platform/hostapi/AcroView.h"

namespace {

void RegisterNotificationEntry(std::int32_t code, ExtensionId extension, HostProc proc, void* clientData) {
  if (proc == nullptr) Host::Raise(kErrBadArgument);
  Host::Current().Notifications().Register(code, extension, proc, clientData);
}

}  // namespace

void ServeAcroViewEntries(ServedTable& table) {
  table.Serve<acroview::RegisterNotification>(&RegisterNotificationEntry);
}
