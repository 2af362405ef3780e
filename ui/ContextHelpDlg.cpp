/*
 * Routes a dialog's right clicks, its What's This command and F1 to its CContextHelp, and works
 * out which control a right click was on.
 */
#include "ui/ContextHelpDlg.h"

#include "platform/win/WindowSystem.h"

void CContextHelpDlg::OnContextMenu(WindowHandle window, ScreenPoint at) {
  help_.OfferTip(Handle(), ClickedControl(window, at), at);
}

bool CContextHelpDlg::OnCommand(unsigned id, unsigned notification) {
  if (id != kWhatsThis) return CDialog::OnCommand(id, notification);
  help_.ShowOfferedTip();
  return true;
}

bool CContextHelpDlg::OnHelpInfo(const HelpInfo& info) {
  help_.ShowTip(info.controlId, info.mousePos);
  return CDialog::OnHelpInfo(info);
}

unsigned CContextHelpDlg::ClickedControl(WindowHandle window, ScreenPoint at) const {
  const WindowRecord* clicked = FindWindowRecord(window);
  // A window inside the dialog answers with its own id; a click on the dialog itself falls through
  // to the hit test below.
  if (clicked != nullptr && window != Handle() && IsWindowWithin(Handle(), window))
    return clicked->id;
  const WindowRect origin = ScreenRectOf(Handle());
  // The hit test takes the point relative to the dialog's screen rectangle.
  const WindowHandle child = ChildWindowAt(Handle(), at.x - origin.left, at.y - origin.top, true);
  const WindowRecord* under = FindWindowRecord(child);
  return under != nullptr ? under->id : 0;
}
