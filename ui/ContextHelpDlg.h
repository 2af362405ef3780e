// A dialog with context help (CContextHelp): a right click on the dialog itself offers the help of
// the visible control under the point.
#pragma once

#include "platform/mfc/Dialog.h"
#include "ui/ContextHelp.h"

class CContextHelpDlg : public CDialog {
 public:
  static constexpr unsigned kWhatsThisMenu = CContextHelp::kWhatsThisMenu;
  static constexpr unsigned kWhatsThis = CContextHelp::kWhatsThis;

  explicit CContextHelpDlg(unsigned templateId, CWindow* parent = nullptr)
      : CDialog(templateId, parent), help_(this) {}
  CContextHelpDlg(unsigned templateId, WindowHandle parent)
      : CDialog(templateId, parent), help_(this) {}

  const CHelpTipDlg& Tip() const { return help_.Tip(); }

 protected:
  void OnContextMenu(WindowHandle window, ScreenPoint at) override;
  bool OnCommand(unsigned id, unsigned notification) override;
  bool OnHelpInfo(const HelpInfo& info) override;

 private:
  // The control id the click was on: the window's own, or the visible control under the point when
  // the click was on the dialog itself; 0 for none.
  unsigned ClickedControl(WindowHandle window, ScreenPoint at) const;

  CContextHelp help_;
};
