// The page-view hooks an extension installed, and how the stand-in calls them for one page: that
// page becomes the page shown and the conversion page first, so every visible page gets its turn.
#pragma once

#include <vector>

#include "platform/host/HostPageView.h"

class PageViewHooks {
 public:
  void SetDraw(PageViewDrawProc proc, void* clientData) { draw_ = {proc, clientData}; }
  void SetClick(PageViewClickProc proc, void* clientData) { click_ = {proc, clientData}; }
  void SetCursor(PageViewCursorProc proc, void* clientData) { cursor_ = {proc, clientData}; }

  // Null update: the whole window.
  void Draw(HostPageView& pageView, std::int32_t page, const DeviceRect* update);
  // Draws every visible page over the whole window.
  void DrawVisible(HostPageView& pageView);
  // Draws every visible page over each area, then gives the page shown and the conversion page
  // back.
  void DrawAreas(HostPageView& pageView, const std::vector<DeviceRect>& areas);
  // Answer whether the hook handled it; false without a hook.
  bool Click(HostPageView& pageView, std::int32_t page, std::int16_t x, std::int16_t y,
             std::int32_t flags, std::int32_t clicks);
  bool Cursor(HostPageView& pageView, std::int32_t page, std::int16_t x, std::int16_t y);

 private:
  template <class Proc>
  struct Hook {
    Proc proc = nullptr;
    void* clientData = nullptr;
  };
  Hook<PageViewDrawProc> draw_;
  Hook<PageViewClickProc> click_;
  Hook<PageViewCursorProc> cursor_;
};
