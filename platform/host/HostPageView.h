// The page view of a document view: the document's pages laid out one below the other in a window,
// at a zoom and a rotation, scrolled to some place. It converts between a page's space and the
// window's device space (y downwards, relative to the conversion page) and keeps the areas marked
// for repainting until they are repainted.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/host/HostDocument.h"
#include "platform/hostapi/AcroView.h"

class HostPageView {
 public:
  // 1 device pixel per point and a window the size of a letter page by default.
  static constexpr int kDefaultWidth = 612;
  static constexpr int kDefaultHeight = 792;
  static constexpr int kPageGap = 8;  // device pixels between two pages

  HostPageView(HostDocument& doc, PageViewHandle handle, AVDoc view);
  ~HostPageView();
  HostPageView(const HostPageView&) = delete;
  HostPageView& operator=(const HostPageView&) = delete;

  PageViewHandle Handle() const { return handle_; }
  AVDoc View() const { return view_; }
  HostDocument& Document() const { return doc_; }

  // Layout. Each change keeps the scroll position and makes the page at the top the page shown.
  void SetWindowSize(int width, int height);
  void SetZoom(double zoom);  // device pixels per point, above 0
  double Zoom() const { return zoom_; }
  void SetRotation(std::int32_t degrees);  // a multiple of 90, added to each page's own rotation
  // The document's pages changed: laid out again, with the page at the top shown.
  void PagesChanged();
  int WindowWidth() const { return width_; }
  int WindowHeight() const { return height_; }

  // -1 for a document without pages.
  std::int32_t PageShown() const { return shown_; }
  // Makes page the page shown and the conversion page without scrolling (the host drawing or
  // clicking on it). These and the following raise kErrBadArgument for a page outside the document.
  void ShowPage(std::int32_t page);
  void GoTo(std::int32_t page);
  // Makes the window the page's size at the zoom and rotation and scrolls the page's top-left
  // corner to the window's origin, so that page alone is visible, shown and the conversion page.
  void FitWindowToPage(std::int32_t page);
  void ScrollIntoView(const DeviceRect& rect, bool horizontal, bool vertical, int margin);
  std::int32_t FirstVisible();
  std::int32_t LastVisible();
  bool IsVisible(std::int32_t page);
  std::int32_t ConversionPage() const { return conversion_; }
  std::int32_t SetConversionPage(std::int32_t page);

  DeviceRect PageToDevice(const FixedRect& rect);
  // The conversion page's space to device space, as PageToDevice maps it (without its rounding).
  FixedMatrix PageToDeviceMatrix();
  FixedRect DeviceToPage(const DeviceRect& rect);

  // The window's area when rect is null. Nothing repaints a served host's view: past kMostPending
  // areas, those waiting become one that covers them all.
  void Invalidate(const DeviceRect* rect);
  static constexpr std::size_t kMostPending = 64;
  // Repaints the marked areas and forgets them.
  void RedrawNow();
  // The areas waiting for a repaint, in order, and the number of repaints.
  const std::vector<DeviceRect>& Pending() const { return pending_; }
  int Redraws() const { return redraws_; }

 private:
  // A page's place in the layout: its crop box in points, total rotation, and top in layout pixels.
  struct Frame {
    double left, bottom, right, top;
    std::int32_t rotation;
    double layoutTop;
    double width, height;  // device pixels
  };

  const std::vector<Frame>& Frames();
  const Frame& FrameOf(std::int32_t page);
  void CheckPage(std::int32_t page);
  void ShowTopPage();
  // The window's pixel at the frame's top-left corner.
  double OriginX() const { return -scrollX_; }
  double OriginY(const Frame& frame) const { return frame.layoutTop - scrollY_; }

  HostDocument& doc_;
  PageViewHandle handle_;
  AVDoc view_;
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  double zoom_ = 1;
  std::int32_t rotation_ = 0;
  double scrollX_ = 0;
  double scrollY_ = 0;
  std::vector<Frame> frames_;  // empty until first needed and after a layout change
  std::int32_t shown_ = -1;
  std::int32_t conversion_ = -1;
  std::vector<DeviceRect> pending_;
  int redraws_ = 0;
};

// Records the areas every page view marks while it lives, and only then: a served host marks areas
// for months and nobody reads them. The one made last records; the one before takes over once it
// ends.
class CInvalidationRecording {
 public:
  CInvalidationRecording();
  ~CInvalidationRecording();
  CInvalidationRecording(const CInvalidationRecording&) = delete;
  CInvalidationRecording& operator=(const CInvalidationRecording&) = delete;

  // Every area the page view marked since the recording started, in order; a closed view's go
  // with it.
  const std::vector<DeviceRect>& Areas(PageViewHandle pageView) const;

 private:
  friend class HostPageView;

  std::map<PageViewHandle, std::vector<DeviceRect>> areas_;
  CInvalidationRecording* previous_;
};
