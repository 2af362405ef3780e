/*
 * Calls an extension's page-view hooks for one page. Each call first makes that page the page
 * shown through ShowPage, then calls the installed procedure with the view's handle and the hook's
 * client data. When no update area is given, drawing uses the whole window. DrawAreas puts back
 * the page shown and the conversion page it found.
 */
#include "platform/host/PageViewHooks.h"

void PageViewHooks::Draw(HostPageView& pageView, std::int32_t page, const DeviceRect* update) {
  pageView.ShowPage(page);
  const DeviceRect window{0, 0, static_cast<std::int16_t>(pageView.WindowWidth()),
                          static_cast<std::int16_t>(pageView.WindowHeight())};
  if (draw_.proc != nullptr)
    draw_.proc(pageView.Handle(), update != nullptr ? update : &window, draw_.clientData);
}

void PageViewHooks::DrawVisible(HostPageView& pageView) {
  const std::int32_t last = pageView.LastVisible();
  // A negative first visible page means none is visible, and the loop never runs.
  for (std::int32_t page = pageView.FirstVisible(); page >= 0 && page <= last; ++page)
    Draw(pageView, page, nullptr);
}

void PageViewHooks::DrawAreas(HostPageView& pageView, const std::vector<DeviceRect>& areas) {
  const std::int32_t shown = pageView.PageShown(), conversion = pageView.ConversionPage();
  const std::int32_t last = pageView.LastVisible();
  for (const DeviceRect& area : areas) {
    for (std::int32_t page = pageView.FirstVisible(); page >= 0 && page <= last; ++page)
      Draw(pageView, page, &area);
  }
  // With no page shown beforehand (negative), nothing is restored, and the last page drawn stays
  // shown.
  if (shown < 0) return;
  pageView.ShowPage(shown);
  pageView.SetConversionPage(conversion);
}

bool PageViewHooks::Click(HostPageView& pageView, std::int32_t page, std::int16_t x, std::int16_t y,
                          std::int32_t flags, std::int32_t clicks) {
  pageView.ShowPage(page);
  // ShowPage runs even without a hook; a nonzero return from the hook means it handled the click.
  return click_.proc != nullptr &&
         click_.proc(pageView.Handle(), x, y, flags, clicks, click_.clientData) != 0;
}

bool PageViewHooks::Cursor(HostPageView& pageView, std::int32_t page, std::int16_t x,
                           std::int16_t y) {
  pageView.ShowPage(page);
  return cursor_.proc != nullptr && cursor_.proc(pageView.Handle(), x, y, cursor_.clientData) != 0;
}
