// Context help of a window with controls: a right click on a control opens menu 157 ("&What's
// This?"), whose command shows the control's help text in a tip at the click; F1 shows the same tip
// at the mouse. Controls without an id of their own (labels) get no help.
#pragma once

#include "platform/win/WindowMessages.h"
#include "ui/HelpTipDlg.h"

class CContextHelp {
 public:
  static constexpr unsigned kWhatsThisMenu = 157;
  static constexpr unsigned kWhatsThis = 32768;

  explicit CContextHelp(CWindow* owner) : tip_(owner) {}

  // The right click on the control: the menu, owned by owner, which gets its command.
  void OfferTip(WindowHandle owner, unsigned controlId, ScreenPoint at);
  // The menu's command.
  void ShowOfferedTip() { tip_.DoModal(); }
  // F1 on the control.
  void ShowTip(unsigned controlId, ScreenPoint at);
  const CHelpTipDlg& Tip() const { return tip_; }

 private:
  static bool HasHelp(unsigned controlId) { return controlId != 0 && controlId != kIdNone; }
  void PrepareTip(unsigned controlId, ScreenPoint at);

  CHelpTipDlg tip_;
};
