// The drawing ports of page views: one memory device context over a window-sized bitmap per page
// view, made on first use (and made again at the window's new size when a port is taken after the
// window was resized), and the drawing colour the host fills with.
#pragma once

#include <map>
#include <memory>

#include "platform/hostapi/AcroView.h"
#include "platform/win/Gdi.h"

class DrawingPorts {
 public:
  DrawingPorts() = default;
  ~DrawingPorts();
  DrawingPorts(const DrawingPorts&) = delete;
  DrawingPorts& operator=(const DrawingPorts&) = delete;

  DrawingPort* Acquire(PageViewHandle pageView, int width, int height);
  // Raises kErrBadArgument for a port this host did not give out or gave back already.
  void Release(DrawingPort* port);
  void SetColor(PageViewHandle pageView, const HostColor& color);
  void Fill(PageViewHandle pageView, const DeviceRect& rect);
  // The page view's device context (null before its first port) and the ports not given back.
  DeviceContext ContextOf(PageViewHandle pageView) const;
  int Outstanding() const { return outstanding_; }

 private:
  struct Port {
    DrawingPort record{};
    GdiHandle bitmap = nullptr;
    ColorRef color = 0;
    bool acquired = false;
  };
  Port& PortOf(PageViewHandle pageView, int width, int height);

  std::map<PageViewHandle, std::unique_ptr<Port>> ports_;
  int outstanding_ = 0;
};
