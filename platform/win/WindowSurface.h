// What windows show. Each window paints onto a surface of its own: a memory device context over a
// bitmap of the window's size, made when the window first paints, made again at the window's new
// size when it was resized, and gone with the window.
#pragma once

#include "platform/win/Gdi.h"
#include "platform/win/WindowHandle.h"

// Null when there is no such window, it has no area or is too large for a bitmap.
DeviceContext WindowSurface(WindowHandle window);
// Sends kMsgPaint to a visible window with its surface, as the platform's update does for a window
// just shown; the surface's state (selected objects, colours, clip) comes back afterwards, as each
// paint gets a fresh device context. False when the window is not there, is hidden or has no area.
bool PaintWindowNow(WindowHandle window);
// The window system drops a window's surface when it destroys the window.
void DropWindowSurface(WindowHandle window);
