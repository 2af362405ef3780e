/*
 * Turns a press given in page space into device coordinates of the page view and delivers it the
 * way a user's press would arrive: first to the host's click hook, then, if the hook declines, to
 * the active tool's click callback. A drag differs from a click only by its release point. That
 * point is parked in the host's tool list for the whole delivery, so drag entries that read it see
 * where the button goes up.
 */
#include "platform/host/ToolDriver.h"

#include <optional>

#include "platform/host/FixedMath.h"
#include "platform/host/Host.h"

namespace {

// Converts a single point by mapping a zero-size rectangle at it and keeping the resulting left
// and top.
DevicePoint DeviceOf(HostPageView& pageView, double x, double y) {
  const Fixed h = FixedFromDouble(x), v = FixedFromDouble(y);
  const DeviceRect device = pageView.PageToDevice(FixedRect{h, v, h, v});
  return DevicePoint{device.left, device.top};
}

// The release point is forgotten on every way out, so a later press never drags by accident.
class ScriptedRelease {
 public:
  ScriptedRelease(ToolList& tools, std::optional<DevicePoint> point) : tools_(tools) {
    tools_.SetRelease(point);
  }
  ~ScriptedRelease() { tools_.SetRelease(std::nullopt); }
  ScriptedRelease(const ScriptedRelease&) = delete;
  ScriptedRelease& operator=(const ScriptedRelease&) = delete;

 private:
  ToolList& tools_;
};

bool Press(HostView& view, const PagePoint& at, std::optional<PagePoint> release,
           std::int32_t flags, std::int32_t clicks) {
  Host& host = Host::Current();
  HostPageView& pageView = view.PageView();
  if (!pageView.IsVisible(at.page)) pageView.GoTo(at.page);
  // GoTo runs only for an off-screen page, so a visible page keeps its scroll position; ShowPage
  // must come before DeviceOf, which converts against that page.
  pageView.ShowPage(at.page);
  const DevicePoint down = DeviceOf(pageView, at.x, at.y);
  std::optional<DevicePoint> up;
  if (release) up = DeviceOf(pageView, release->x, release->y);
  // Declared before the hook runs so the release point is set for both hook and tool, and its
  // destructor clears it however Press returns.
  const ScriptedRelease scripted(host.Tools(), up);
  if (host.Hooks().Click(pageView, at.page, down.x, down.y, flags, clicks)) return true;
  ToolRecord* tool = host.Tools().Active();
  if (tool == nullptr || tool->click == nullptr) return false;
  // Repeated so the tool sees at.page as the shown page whatever the hook did meanwhile.
  pageView.ShowPage(at.page);
  return tool->click(tool, pageView.Handle(), down.x, down.y, flags, clicks) != 0;
}

}  // namespace

bool ClickOnPage(HostView& view, const PagePoint& at, std::int32_t flags, std::int32_t clicks) {
  return Press(view, at, std::nullopt, flags, clicks);
}

bool DragOnPage(HostView& view, const PagePoint& from, double toX, double toY, std::int32_t flags) {
  return Press(view, from, PagePoint{from.page, toX, toY}, flags, 1);
}
