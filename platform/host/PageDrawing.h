// Drawing a page's contents into a device context through the engine's renderer.
#pragma once

#include <cstdint>

#include "platform/host/HostDocument.h"
#include "platform/win/Gdi.h"

// Paints the page (by index) over white onto the device pixels of the context's bitmap that area
// covers (null: the whole bitmap), matrix taking page space to device pixels. The engine draws in
// a child process (DrawInChild), held to the engine's render budget, to gDrawingBudget and to
// gEngineBudget of engine memory. Raises kErrBadArgument when the context has no bitmap,
// kErrNoMemory when the drawing runs out of memory and kErrMissingObject when it fails, runs past
// the budget or is stopped (StopRendering); but for a stop, stderr says which.
void DrawPageContents(HostDocument& doc, std::int32_t index, DeviceContext dc,
                      const FixedMatrix& matrix, const FixedRect* area);
