/*
 * Saves what a page's view shows as a PNG file. The window is fitted to the page, the page is
 * painted into the view's drawing port and the draw hook paints over it. The port's pixels are
 * then read back, encoded and written through an atomic file replacement.
 */
#include "platform/host/PagePicture.h"

#include <mupdf/fitz.h>

#include "platform/host/AtomicFile.h"
#include "platform/host/EngineCall.h"
#include "platform/host/Host.h"
#include "platform/host/PageDrawing.h"
#include "platform/host/SaveFailure.h"
#include "platform/win/AtomicFile.h"

namespace {

// The page painted into the view's port, as the viewer paints before it calls the draw hook.
void PaintPage(HostPageView& pageView, std::int32_t page) {
  DrawingPorts& ports = Host::Current().Ports();
  DrawingPort* port =
      ports.Acquire(pageView.Handle(), pageView.WindowWidth(), pageView.WindowHeight());
  // The guard releases the port even when DrawPageContents raises.
  struct Release {
    DrawingPorts& ports;
    DrawingPort* port;
    ~Release() { ports.Release(port); }
  } release{ports, port};
  DrawPageContents(pageView.Document(), page, static_cast<DeviceContext>(port->deviceContext),
                   pageView.PageToDeviceMatrix(), nullptr);
}

// Encoded first, then written whole through the host's replacement of files.
void SavePng(fz_context* ctx, DeviceContext dc, int width, int height, const std::string& path) {
  fz_pixmap* pixmap = nullptr;
  EngineCall(ctx, kErrNoMemory,
             [&] { pixmap = fz_new_pixmap(ctx, fz_device_rgb(ctx), width, height, nullptr, 0); });
  unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
  const std::ptrdiff_t stride = fz_pixmap_stride(ctx, pixmap);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const ColorRef color = PixelAt(dc, x, y);
      unsigned char* p = samples + y * stride + 3 * x;
      // The low byte of each ColorRef goes to the pixmap's first channel and the third byte to its
      // third channel.
      p[0] = color & 0xFF, p[1] = (color >> 8) & 0xFF, p[2] = (color >> 16) & 0xFF;
    }
  }
  struct Drop {
    fz_context* ctx;
    fz_pixmap* pixmap;
    ~Drop() { fz_drop_pixmap(ctx, pixmap); }
  } drop{ctx, pixmap};
  fz_buffer* png = nullptr;
  EngineCall(ctx, kErrNoMemory,
             [&] { png = fz_new_buffer_from_pixmap_as_png(ctx, pixmap, fz_default_color_params); });
  struct DropBuffer {
    fz_context* ctx;
    fz_buffer* buffer;
    ~DropBuffer() { fz_drop_buffer(ctx, buffer); }
  } dropPng{ctx, png};
  unsigned char* data = nullptr;
  const std::size_t size = fz_buffer_storage(ctx, png, &data);
  // A nonzero error from WriteAll is raised inside the writer callback, mapped to a host code by
  // WriteFailureOf.
  ReplaceFileAtomically(path, [&](int fd) {
    if (const int error = WriteAll(fd, data, size)) Host::Raise(WriteFailureOf(error));
  });
}

}  // namespace

void WritePagePicture(HostView& view, std::int32_t page, const std::string& path) {
  HostPageView& pageView = view.PageView();
  // The window is sized before painting so the port gets the fitted dimensions, and the hook runs
  // after the page paint so its drawing lands on top.
  pageView.FitWindowToPage(page);
  PaintPage(pageView, page);
  Host::Current().Hooks().DrawVisible(pageView);
  const DeviceContext dc = Host::Current().Ports().ContextOf(pageView.Handle());
  SavePng(view.Document().Context(), dc, pageView.WindowWidth(), pageView.WindowHeight(), path);
}
