// A dialog with context help: a right click on a control opens menu 157 ("&What's This?"), whose
// command shows the control's help text in a tip at the click; F1 shows the same tip at the mouse.
// Labels without an id of their own get no help.
#pragma once

#include "platform/mfc/Dialog.h"
#include "ui/HelpTipDlg.h"

class CContextHelpDlg : public CDialog {
 public:
  static constexpr unsigned kWhatsThisMenu = 157;
  static constexpr unsigned kWhatsThis = 32768;

  explicit CContextHelpDlg(unsigned templateId, CWindow* parent = nullptr)
      : CDialog(templateId, parent), tip_(this) {}
  CContextHelpDlg(unsigned templateId, WindowHandle parent) : CDialog(templateId, parent), tip_(this) {}

  const CHelpTipDlg& Tip() const { return tip_; }

 protected:
  void OnContextMenu(WindowHandle window, ScreenPoint at) override;
  bool OnCommand(unsigned id, unsigned notification) override;
  bool OnHelpInfo(const HelpInfo& info) override;

 private:
  // The control id the click was on: the window's own, or the visible control under the point when
  // the click was on the dialog itself; 0 for none.
  unsigned ClickedControl(WindowHandle window, ScreenPoint at) const;
  void PrepareTip(unsigned controlId, ScreenPoint at);

  CHelpTipDlg tip_;
};
