/*
 * Connects a page to its sheet. SetModified tells the sheet to re-evaluate Apply, and context-menu
 * requests are forwarded to the parent window.
 */
#include "platform/mfc/PropertyPage.h"

#include "platform/mfc/PropertySheet.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowSystem.h"

void CPropertyPage::SetModified(bool modified) {
  modified_ = modified;
  // The sheet recomputes Apply from every page, so clearing one page's flag keeps Apply enabled
  // while another page is still modified.
  if (sheet_ != nullptr) sheet_->UpdateApply();
}

std::string CPropertyPage::Caption() const {
  const DialogTemplate* layout = Template();
  // A page without a template has an empty caption, and so an empty tab.
  return layout != nullptr ? ResourceTextInAnsi(layout->caption) : std::string();
}

// Moves the stored values back into the controls each time the page is shown again.
bool CPropertyPage::OnSetActive() { return UpdateData(false); }

void CPropertyPage::OnContextMenu(WindowHandle window, ScreenPoint at) {
  const WindowRecord* record = FindWindowRecord(Handle());
  // The original window and point go on unchanged; nothing happens without a window record.
  if (record != nullptr)
    SendWindowMessage(record->parent, kMsgContextMenu, window, MakePointParam(at));
}
