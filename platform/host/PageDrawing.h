// Drawing a page's contents into a device context through the engine's renderer.
#pragma once

#include <cstdint>

#include "platform/host/HostDocument.h"
#include "platform/win/Gdi.h"

// Paints the page (by index) over white onto the device pixels of the context's bitmap that area
// covers (null: the whole bitmap), matrix taking page space to device pixels. Raises
// kErrBadArgument when the context has no bitmap, kErrNoMemory when the drawing needs more engine
// memory than gEngineBudget (saying so on stderr) and kErrMissingObject when the engine fails, runs
// past the engine's render budget, is stopped (StopRendering) or meets a tiling beyond the bounds
// of TilingBound.h.
void DrawPageContents(HostDocument& doc, std::int32_t index, DeviceContext dc,
                      const FixedMatrix& matrix, const FixedRect* area);
