#include "ui/ContextHelpDlg.h"

#include "platform/win/PopupMenu.h"
#include "platform/win/ResourceModule.h"
#include "platform/win/WindowSystem.h"

void CContextHelpDlg::OnContextMenu(WindowHandle window, ScreenPoint at) {
  const unsigned id = ClickedControl(window, at);
  if (id == 0 || id == kIdNone) return;
  PrepareTip(id, at);
  const MenuTemplate* menu = FindMenuResource(DialogResources(), kWhatsThisMenu);
  if (menu != nullptr && !menu->empty()) TrackPopupMenu(menu->front().popup, at, Handle());
}

bool CContextHelpDlg::OnCommand(unsigned id, unsigned notification) {
  if (id != kWhatsThis) return CDialog::OnCommand(id, notification);
  tip_.DoModal();
  return true;
}

bool CContextHelpDlg::OnHelpInfo(const HelpInfo& info) {
  if (info.controlId != 0 && info.controlId != kIdNone) {
    PrepareTip(info.controlId, info.mousePos);
    tip_.DoModal();
  }
  return CDialog::OnHelpInfo(info);
}

unsigned CContextHelpDlg::ClickedControl(WindowHandle window, ScreenPoint at) const {
  const WindowRecord* clicked = FindWindowRecord(window);
  if (clicked != nullptr && window != Handle() && IsWindowWithin(Handle(), window)) return clicked->id;
  const WindowRect origin = ScreenRectOf(Handle());
  const WindowHandle child = ChildWindowAt(Handle(), at.x - origin.left, at.y - origin.top, true);
  const WindowRecord* under = FindWindowRecord(child);
  return under != nullptr ? under->id : 0;
}

void CContextHelpDlg::PrepareTip(unsigned controlId, ScreenPoint at) {
  tip_.SetTipText(LoadTipText(controlId));
  tip_.SetTipPosition(at.x, at.y);
}
