// The host window object of a dialog run modally inside the host: made for the dialog's platform
// window (AcroView 183) and holding the host modal (AcroView 36, then 203) while it lives. Ending
// it leaves the modal state (AcroView 38) and destroys the object (AcroView 184) on every path, so
// a failure after the modal state began never leaves the host modal.
#pragma once

#include "platform/hostapi/AcroView.h"
#include "platform/win/WindowHandle.h"

class HostModalWindow {
 public:
  // Raises 1 when the host makes no window object; a raise after it was made ends what was begun.
  HostModalWindow(ExtensionId owner, WindowHandle window);
  ~HostModalWindow() { End(); }
  HostModalWindow(const HostModalWindow&) = delete;
  HostModalWindow& operator=(const HostModalWindow&) = delete;

 private:
  void End() noexcept;

  HostWindowHandle window_ = nullptr;
  bool modal_ = false;
};
