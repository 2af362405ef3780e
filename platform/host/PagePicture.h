// A page of a view as the viewer shows it, written as a PNG file: the window is fitted to the page
// at the view's zoom and rotation, the page is painted through the engine, then the extensions draw
// over it through the page-view draw hook.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/HostView.h"

// Raises kErrBadArgument for a page outside the document or a page too large for a window,
// kErrNoMemory when the window's bitmap cannot be made or the drawing runs out of memory,
// kErrMissingObject when the page cannot be drawn (DrawPageContents), and as ReplaceFileAtomically
// when the file cannot be written (a device or FIFO is written in place, a folder refused).
void WritePagePicture(HostView& view, std::int32_t page, const std::string& path);
