/*
 * Headless popup menus: the next popup consumes the scripted choice, records its owner, point and
 * offered commands, and posts the choice to the owner only when it is among those commands.
 */
#include "platform/win/PopupMenu.h"

#include <algorithm>
#include <utility>

#include "platform/win/MessageQueue.h"

namespace {

unsigned gChoice = 0;
std::vector<PopupMenuRequest> gRequests;

}  // namespace

void ScriptPopupMenuChoice(unsigned command) { gChoice = command; }

void TrackPopupMenu(const MenuTemplate& items, ScreenPoint at, WindowHandle owner) {
  PopupMenuRequest request{owner, at, {}};
  for (const MenuTemplateItem& item : items) {
    // Separators and items that open submenus are not offered; only the plain commands at this
    // level count.
    if (!item.IsSeparator() && item.popup.empty()) request.commands.push_back(item.id);
  }
  // The script is reset here, so a later popup without a new script picks nothing.
  const unsigned choice = std::exchange(gChoice, 0);
  const bool offered =
      std::find(request.commands.begin(), request.commands.end(), choice) != request.commands.end();
  gRequests.push_back(std::move(request));
  // Posted, not sent, so the owner sees the command only when its message loop next runs.
  if (choice != 0 && offered)
    PostWindowMessage(owner, kMsgCommand, MakeCommandParam(choice, kNotifyClicked));
}

const std::vector<PopupMenuRequest>& PopupMenuLog() { return gRequests; }

void ResetPopupMenus() {
  gChoice = 0;
  gRequests.clear();
}
