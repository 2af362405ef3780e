// Popup menus opened at a point of the screen (context menus). Headless: the popup takes the
// choice scripted for the next popup and, when that is one of its commands, posts the command to
// its owner as the platform does once the menu closes; otherwise it closes with no command. Every
// popup opened is recorded.
#pragma once

#include <vector>

#include "platform/win/ResourceModule.h"
#include "platform/win/WindowMessages.h"

struct PopupMenuRequest {
  WindowHandle owner;
  ScreenPoint at;
  std::vector<unsigned> commands;
};

// The command the next popup picks; 0 dismisses it. Taken by that popup whatever it holds.
void ScriptPopupMenuChoice(unsigned command);
void TrackPopupMenu(const MenuTemplate& items, ScreenPoint at, WindowHandle owner);

const std::vector<PopupMenuRequest>& PopupMenuLog();
void ResetPopupMenus();
