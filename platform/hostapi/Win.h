// Win table: the host's dealings with the plug-in's own platform windows.
#pragma once

#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/HostTable.h"
#include "platform/win/Gdi.h"
#include "platform/win/WindowHandle.h"

namespace win {
// A modeless dialog registered while it is shown gets its keyboard input even while the host's own
// windows are busy. Registering a window that does not exist raises kErrBadArgument.
using RegisterModelessDialog = HostEntry<TableId::Win, 1, void(WindowHandle window)>;
// Unregistering a window that is not registered does nothing.
using UnregisterModelessDialog = HostEntry<TableId::Win, 2, void(WindowHandle window)>;
// The platform window of a document view, the parent for the plug-in's dialogs over it. Raises
// kErrBadArgument for a handle of no open view.
using ViewWindow = HostEntry<TableId::Win, 4, WindowHandle(AVDoc view)>;
// The host's palette for drawing on palette screens; null when it keeps none.
using HostPalette = HostEntry<TableId::Win, 5, GdiHandle()>;
}  // namespace win
