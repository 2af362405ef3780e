// Dialogs built from the dialog templates of the resource module the class library was given.
// Modal runs are headless: DoModal shows the dialog, paints it once onto its window surface, plays
// the dialog driver's answer for the dialog (set fields, press buttons, keys) through the message
// queue, and a dialog still open after it ends with Cancel. Modeless dialogs take their messages
// from whatever loop runs.
#pragma once

#include <cstdint>
#include <string>

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Window.h"
#include "platform/win/ResourceModule.h"

// The module whose templates dialogs are built from (the plug-in sets its own at load).
void SetDialogResources(ModuleHandle module);
ModuleHandle DialogResources();

class CDialog : public CWindow {
 public:
  explicit CDialog(unsigned templateId, CWindow* parent = nullptr)
      : templateId_(templateId), parent_(parent) {}
  // Parented by a window that no object of this library owns (a platform window of the host).
  CDialog(unsigned templateId, WindowHandle parent)
      : templateId_(templateId), parentWindow_(parent) {}

  unsigned TemplateId() const { return templateId_; }

  // Answers the result given to EndDialog, or -1 when the window could not be made.
  virtual std::intptr_t DoModal();
  // Makes the window without showing it; false when there is no template or creation is refused.
  bool Create(CWindow* parent = nullptr);
  // Ends a modal run with the result; hides a modeless dialog.
  void EndDialog(int result);
  // Runs the data exchange; false when a control failed validation.
  bool UpdateData(bool saveAndValidate);

 protected:
  // The template the window is built from: by default the resource module's of the dialog's id.
  virtual const DialogTemplate* Template() const;
  // By default moves the fields into the controls; answers whether the focus is left to the class
  // library.
  virtual bool OnInitDialog();
  virtual void DoDataExchange(CDataExchange& /*dx*/) {}
  // Takes the controls' values and ends the run with OK; a failed validation keeps it open.
  virtual void OnOK();
  virtual void OnCancel();
  bool OnCommand(unsigned id, unsigned notification) override;
  void OnClose() override { OnCancel(); }

 private:
  bool CreateFromTemplate(WindowHandle parent);
  void RunPendingMessages();
  WindowHandle ParentHandle() const {
    return parent_ != nullptr ? parent_->Handle() : parentWindow_;
  }
  // "dialog <id> ("<caption>")", as problems name it.
  std::string Described() const;

  unsigned templateId_;
  CWindow* parent_ = nullptr;
  WindowHandle parentWindow_ = 0;
  bool modal_ = false;
  bool ended_ = false;
  int result_ = 0;
};
