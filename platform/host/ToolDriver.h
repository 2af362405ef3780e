// Presses on a page of a view as a user makes them, for the script and the tests: the page under
// the point is brought into the window if needed and made the page shown and the conversion page,
// then the page-view click hook gets the press and, when it leaves it, the active tool.
#pragma once

#include "platform/host/HostView.h"

// A point in a page's own space, in points.
struct PagePoint {
  std::int32_t page;
  double x;
  double y;
};

// A press released where it went down. Answers whether the hook or the tool handled it.
bool ClickOnPage(HostView& view, const PagePoint& at, std::int32_t flags, std::int32_t clicks);
// A press at from released at (toX, toY) of the same page: the rectangle and corner drags that the
// hook or the tool asks for end there.
bool DragOnPage(HostView& view, const PagePoint& from, double toX, double toY, std::int32_t flags);
