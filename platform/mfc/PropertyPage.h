// A page of a property sheet: a child dialog built from its template when the sheet first shows it.
// Its caption is the tab's text. A change on the page marks it modified, which enables the sheet's
// Apply.
#pragma once

#include "platform/mfc/Dialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
 public:
  explicit CPropertyPage(unsigned templateId) : CDialog(templateId) {}

  void SetModified(bool modified = true);
  bool IsModified() const { return modified_; }
  // The page's caption in its template (the tab's text).
  std::string Caption() const;

  // Called by the sheet. Leaving the page: by default takes the controls' values; false keeps the
  // page shown. Showing it again: by default moves the values into the controls.
  virtual bool OnKillActive() { return UpdateData(true); }
  virtual bool OnSetActive();
  // OK or Apply; by default nothing.
  virtual bool OnApply() { return true; }
  // Cancel; by default nothing.
  virtual void OnReset() {}

 protected:
  // The default window procedure passes a context-menu request on to the parent, the sheet.
  void OnContextMenu(WindowHandle window, ScreenPoint at) override;

 private:
  friend class CPropertySheet;

  CPropertySheet* sheet_ = nullptr;
  bool modified_ = false;
};
