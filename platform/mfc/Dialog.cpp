/*
 * Builds dialog windows from the templates of the module given to SetDialogResources, and runs
 * modal dialogs without a user. DoModal creates the window and paints it once. It then replays the
 * driver's answer step by step, draining the message queue after each step, and cancels any dialog
 * left open. EndDialog records the outcome in modal_, ended_ and result_, and DoModal reads them
 * once the steps are done.
 */
#include "platform/mfc/Dialog.h"

#include "platform/mfc/DialogDriver.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowSurface.h"
#include "platform/win/WindowSystem.h"

namespace {

ModuleHandle gDialogResources = nullptr;

// Dialog units to pixels for the templates' 8-point font.
WindowRect PixelsOf(int x, int y, int width, int height) {
  // Each part is truncated on its own. Example: (10, 8, 100, 16) gives left 15, top 13, right 15 +
  // 150 = 165, bottom 13 + 26 = 39.
  const int left = x * 3 / 2;
  const int top = y * 13 / 8;
  return {left, top, left + width * 3 / 2, top + height * 13 / 8};
}

std::vector<std::string> InAnsi(const std::vector<std::string>& texts) {
  std::vector<std::string> converted;
  for (const std::string& text : texts) converted.push_back(ResourceTextInAnsi(text));
  return converted;
}

}  // namespace

void SetDialogResources(ModuleHandle module) { gDialogResources = module; }

ModuleHandle DialogResources() { return gDialogResources; }

std::intptr_t CDialog::DoModal() {
  if (!CreateFromTemplate(ParentHandle())) return -1;
  // This is set only after CreateFromTemplate has run OnInitDialog, so an EndDialog called during
  // initialisation only hides the window and does not end the run.
  modal_ = true;
  ended_ = false;
  Show(true);
  PaintWindowNow(Handle());
  // An answer is taken only when the first waiting one is for this template or for any dialog;
  // otherwise it stays queued.
  const std::optional<DialogAnswer> answer = TakeDialogAnswer(templateId_);
  if (answer) {
    for (const DialogStep& step : answer->steps) {
      // Once the dialog has ended or its window is gone, the remaining steps are dropped.
      if (ended_ || Handle() == 0) break;
      PerformDialogStep(Handle(), step);
      // The messages a step posted are handled before the next step, so each step sees the effects
      // of the one before.
      RunPendingMessages();
    }
  }
  if (!ended_ && Handle() != 0) {
    NoteDialogProblem(Described() +
                      (answer ? " was not ended by its answer" : " came up with no answer") +
                      ", so it was cancelled");
    // Cancel arrives as a clicked command, so it passes through OnCommand and OnCancel just as a
    // pressed Cancel button would.
    SendWindowMessage(Handle(), kMsgCommand, MakeCommandParam(kIdDialogCancel, kNotifyClicked));
    RunPendingMessages();
  }
  // If even the cancel left the dialog open, for example because OnCancel was overridden, the run
  // still answers Cancel.
  const int result = ended_ ? result_ : kIdDialogCancel;
  modal_ = false;
  DestroyWindow();
  return result;
}

std::string CDialog::Described() const {
  const DialogTemplate* layout = FindDialogResource(gDialogResources, templateId_);
  // A dialog with no template in the module is named by its window text instead.
  const std::string caption =
      layout != nullptr ? layout->caption : Text();  // a sheet has no template
  std::string text = "dialog " + std::to_string(templateId_);
  if (!caption.empty()) text += " (\"" + caption + "\")";
  return text;
}

bool CDialog::Create(CWindow* parent) {
  parent_ = parent;
  return CreateFromTemplate(parent != nullptr ? parent->Handle() : 0);
}

// A modeless dialog is only hidden here; its window remains.
void CDialog::EndDialog(int result) {
  if (modal_) {
    ended_ = true;
    result_ = result;
  }
  Show(false);
}

// Only the failure thrown by Fail is turned into false; any other exception passes through.
bool CDialog::UpdateData(bool saveAndValidate) {
  CDataExchange dx(*this, saveAndValidate);
  try {
    DoDataExchange(dx);
  } catch (const DataExchangeFailure&) {
    return false;
  }
  return true;
}

const DialogTemplate* CDialog::Template() const {
  return FindDialogResource(gDialogResources, templateId_);
}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::OnOK() {
  if (UpdateData(true)) EndDialog(kIdDialogOk);
}

void CDialog::OnCancel() { EndDialog(kIdDialogCancel); }

bool CDialog::OnCommand(unsigned id, unsigned /*notification*/) {
  if (id == kIdDialogOk) {
    OnOK();
  } else if (id == kIdDialogCancel) {
    OnCancel();
  } else {
    return false;
  }
  return true;
}

bool CDialog::CreateFromTemplate(WindowHandle parent) {
  // A dialog that already has a window is not created again, so DoModal on it answers -1.
  if (Handle() != 0) return false;
  const DialogTemplate* layout = Template();
  if (layout == nullptr) return false;
  WindowSpec spec{kClassDialog,
                  ResourceTextInAnsi(layout->caption),
                  0,
                  layout->style,
                  parent,
                  PixelsOf(layout->x, layout->y, layout->width, layout->height),
                  {},
                  nullptr};
  // Messages that arrive during creation, before Attach, get this placeholder, which answers 0.
  spec.procedure = [](const WindowMessage&) -> std::intptr_t { return 0; };  // until attached below
  const WindowHandle window = CreateWindowRecord(std::move(spec));
  if (window == 0) return false;
  Attach(window);
  // Items are created as children in template order; their handles are not kept here, and they are
  // found again by id.
  for (const DialogItemTemplate& item : layout->items) {
    CreateWindowRecord({item.kind, ResourceTextInAnsi(item.text), item.id, item.style, window,
                        PixelsOf(item.x, item.y, item.width, item.height),
                        InAnsi(item.initialItems), nullptr});
  }
  // kMsgCreate is sent only after all the items exist; an answer of -1 destroys the window and the
  // creation fails.
  if (SendWindowMessage(window, kMsgCreate) == -1) {
    CWindow::DestroyWindow();
    return false;
  }
  // OnInitDialog's answer is ignored. The result depends on whether the window still exists, since
  // initialisation may have destroyed it.
  OnInitDialog();
  return Handle() != 0;
}

void CDialog::RunPendingMessages() {
  WindowMessage message;
  // Drains the queue without waiting. A message that ProcessDialogMessage takes is not dispatched
  // again.
  while (PeekWindowMessage(message, 0, true)) {
    if (!ProcessDialogMessage(Handle(), message)) {
      TranslateWindowMessage(message);
      DispatchWindowMessage(message);
    }
  }
}
