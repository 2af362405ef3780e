// Win 1 and Win 2: the host's list of the plug-in's modeless dialogs, whose messages its loop
// hands to the dialog keyboard first. Win 4: a document view's platform window.
#include <algorithm>

#include "platform/host/Host.h"
#include "platform/hostapi/Win.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowSystem.h"

namespace {

void RegisterModelessDialogEntry(WindowHandle window) {
  if (!WindowExists(window)) Host::Raise(kErrBadArgument);
  std::vector<WindowHandle>& dialogs = Host::Current().ModelessDialogs();
  if (std::find(dialogs.begin(), dialogs.end(), window) == dialogs.end()) dialogs.push_back(window);
}

void UnregisterModelessDialogEntry(WindowHandle window) {
  std::erase(Host::Current().ModelessDialogs(), window);
}

WindowHandle ViewWindowEntry(AVDoc view) { return Host::Current().Views().Find(view).Window(); }

// The screen is true-colour: there is no palette to draw with.
GdiHandle HostPaletteEntry() { return nullptr; }

}  // namespace

bool Host::RouteToModelessDialogs(const WindowMessage& message) {
  const std::vector<WindowHandle> dialogs = modelessDialogs_;  // a dialog may unregister meanwhile
  return std::any_of(dialogs.begin(), dialogs.end(), [&message](WindowHandle dialog) {
    return ProcessDialogMessage(dialog, message);
  });
}

void ServeWindowEntries(ServedTable& table) {
  table.Serve<win::RegisterModelessDialog>(&RegisterModelessDialogEntry);
  table.Serve<win::UnregisterModelessDialog>(&UnregisterModelessDialogEntry);
  table.Serve<win::ViewWindow>(&ViewWindowEntry);
  table.Serve<win::HostPalette>(&HostPaletteEntry);
}
