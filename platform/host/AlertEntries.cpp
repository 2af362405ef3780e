// AcroView 4, the modal alert: recorded and printed on stderr; answers the first button at once.
#include <cstdio>

#include "platform/host/Host.h"
#include "platform/hostapi/AcroView.h"

namespace {

std::int32_t AlertEntry(const char* text, std::int32_t icon, const char* /*button1*/,
                        const char* /*button2*/, const char* /*button3*/, HostBool /*beep*/) {
  if (text == nullptr) Host::Raise(kErrBadArgument);
  Host::Current().Alerts().push_back({text, icon});
  std::fprintf(stderr, "alert (icon %d): %s\n", icon, text);
  return 1;
}

}  // namespace

void ServeAlertEntries(ServedTable& table) { table.Serve<acroview::Alert>(&AlertEntry); }
