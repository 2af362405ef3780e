/*
 * Keeps one memory drawing surface per window in a table keyed by handle, sized to the window's
 * rectangle, and paints a window on demand through it. WindowSurface makes or resizes the surface,
 * PaintWindowNow brackets a paint message with a save and restore of the context's state, and
 * DropWindowSurface frees the surface.
 */
#include "platform/win/WindowSurface.h"

#include <map>
#include <memory>

#include "platform/win/MessageQueue.h"
#include "platform/win/ScreenDC.h"
#include "platform/win/WindowSystem.h"

namespace {

struct Surface {
  DeviceContext dc = CreateMemoryDC();
  GdiHandle bitmap = nullptr;
  ~Surface() {
    DeleteMemoryDC(dc);
    DeleteGdiObject(bitmap);
  }
};

std::map<WindowHandle, std::unique_ptr<Surface>> gSurfaces;

}  // namespace

DeviceContext WindowSurface(WindowHandle window) {
  const WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr || record->rect.Width() <= 0 || record->rect.Height() <= 0) return nullptr;
  // The table entry is made empty on a window's first call and filled just below; later calls
  // reuse the same Surface until the window is dropped.
  std::unique_ptr<Surface>& surface = gSurfaces[window];
  if (surface == nullptr) surface = std::make_unique<Surface>();
  int width = 0, height = 0;
  GetBitmapDimensions(surface->bitmap, &width, &height);
  // width and height start at 0, so a bitmap is made whenever the stored one does not already
  // match the rectangle. For example, a window resized from 200x100 to 300x100 gets a new 300x100
  // bitmap.
  if (width != record->rect.Width() || height != record->rect.Height()) {
    GdiHandle bitmap = CreateBitmapObject(record->rect.Width(), record->rect.Height());
    if (bitmap == nullptr) return nullptr;
    // The new bitmap is selected before the old one is deleted, so the context never holds a
    // deleted bitmap. When creation fails, the old bitmap stays.
    SelectGdiObject(surface->dc, bitmap);
    DeleteGdiObject(surface->bitmap);
    surface->bitmap = bitmap;
  }
  return surface->dc;
}

bool PaintWindowNow(WindowHandle window) {
  const WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr || !record->visible) return false;
  const DeviceContext dc = WindowSurface(window);
  if (dc == nullptr) return false;
  SaveDCState(dc);
  RecordWindowPaint(window);
  SendWindowMessage(window, kMsgPaint, reinterpret_cast<std::uintptr_t>(dc));
  // The paint may have destroyed the window, and its surface with it.
  if (WindowSurface(window) == dc) RestoreDCState(dc);
  return true;
}

void DropWindowSurface(WindowHandle window) { gSurfaces.erase(window); }
