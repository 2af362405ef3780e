// Drawing a page's contents into a device context through the engine's renderer.
#pragma once

#include <cstdint>

#include "platform/host/HostDocument.h"
#include "platform/win/Gdi.h"

// Paints the page (by index) over white onto the device pixels of the context's bitmap that area
// covers (null: the whole bitmap), matrix taking page space to device pixels. The document's
// drawing program draws it (CDrawingProgram), with the changes the host has not saved, held to the
// engine's render budget, to gDrawingBudget and to gEngineBudget of engine memory. Raises
// kErrBadArgument when the context has no bitmap, kErrNoMemory when the drawing runs out of memory,
// kErrReadingTooLong when it runs past the budget, kErrReadingStopped when it is stopped
// (RequestHostStop) and kErrDrawingFailed when it fails; but for a stop, stderr says which.
void DrawPageContents(HostDocument& doc, std::int32_t index, DeviceContext dc,
                      const FixedMatrix& matrix, const FixedRect* area);

// Copies height rows of width RGB pixels into the context's bitmap from (x, y), looking at the stop
// flag before each row: false, the rest left as it was, once a stop is requested.
bool CopyPixelRows(const unsigned char* rgb, int x, int y, int width, int height, DeviceContext dc);
