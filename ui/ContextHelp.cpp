/*
 * Both paths first load the control's tip text and place the tip at the point. OfferTip then only
 * pops up the menu; the tip itself opens when the owner gets the menu's command and calls
 * ShowOfferedTip.
 */
#include "ui/ContextHelp.h"

#include "platform/win/PopupMenu.h"
#include "platform/win/ResourceModule.h"

void CContextHelp::OfferTip(WindowHandle owner, unsigned controlId, ScreenPoint at) {
  if (!HasHelp(controlId)) return;
  PrepareTip(controlId, at);
  const MenuTemplate* menu = FindMenuResource(DialogResources(), kWhatsThisMenu);
  if (menu != nullptr && !menu->empty()) TrackPopupMenu(menu->front().popup, at, owner);
}

void CContextHelp::ShowTip(unsigned controlId, ScreenPoint at) {
  if (!HasHelp(controlId)) return;
  PrepareTip(controlId, at);
  tip_.DoModal();
}

void CContextHelp::PrepareTip(unsigned controlId, ScreenPoint at) {
  tip_.SetTipText(LoadTipText(controlId));
  tip_.SetTipPosition(at.x, at.y);
}
