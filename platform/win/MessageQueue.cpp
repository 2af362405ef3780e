/*
 * Keeps posted window messages in one deque shared by the whole process, in the order they were
 * posted. PostWindowMessage appends to it. PeekWindowMessage takes the oldest entry that matches a
 * window filter. SendWindowMessage bypasses the queue and calls the window procedure directly, and
 * DispatchWindowMessage uses it to deliver a message already taken from the queue.
 * ProcessDialogMessage turns Escape, Return and F1 into dialog commands or a help request, and
 * translates and dispatches anything else. DiscardWindowMessages purges a window's entries.
 */
#include "platform/win/MessageQueue.h"

#include <algorithm>
#include <deque>

#include "platform/win/WindowSystem.h"

namespace {

std::deque<WindowMessage> gQueue;

// Picks the first child, in child order, that is a button whose kind bits equal kButtonDefault;
// when there is none, it falls back to the dialog's child with the id kIdDialogOk.
WindowHandle DefaultButton(WindowHandle dialog) {
  const WindowRecord* record = FindWindowRecord(dialog);
  for (WindowHandle child : record->children) {
    const WindowRecord* control = FindWindowRecord(child);
    if (control->className == kClassButton && (control->style & kButtonKindMask) == kButtonDefault)
      return child;
  }
  return FindChildWindow(dialog, kIdDialogOk);
}

void SendDialogCommand(WindowHandle dialog, unsigned id, WindowHandle control) {
  SendWindowMessage(dialog, kMsgCommand, MakeCommandParam(id, kNotifyClicked),
                    static_cast<std::intptr_t>(control));
}

// F1 asks the dialog for help on the control with the focus, at the mouse position.
void AskForHelp(WindowHandle dialog) {
  const WindowRecord* focus = FindWindowRecord(FocusWindow());
  HelpInfo info;
  // The dialog itself is not a control, so focus on the dialog, or on a window outside it, leaves
  // controlId at its HelpInfo default.
  if (focus != nullptr && focus->handle != dialog && IsWindowWithin(dialog, focus->handle))
    info.controlId = focus->id;
  info.mousePos = CursorPosition();
  // info lives in this frame, and the pointer is good only because SendWindowMessage calls the
  // procedure synchronously.
  SendWindowMessage(dialog, kMsgHelp, 0, reinterpret_cast<std::intptr_t>(&info));
}

}  // namespace

bool PostWindowMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                       std::intptr_t lParam) {
  // Existence is checked only at post time; messages for a window destroyed later go away through
  // DiscardWindowMessages.
  if (!WindowExists(window)) return false;
  gQueue.push_back({window, message, wParam, lParam});
  return true;
}

std::intptr_t SendWindowMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                std::intptr_t lParam) {
  const WindowRecord* record = FindWindowRecord(window);
  // A window that exists but has no procedure answers 0, just like a missing window.
  if (record == nullptr || !record->procedure) return 0;
  const WindowProcedure procedure = record->procedure;  // the call may destroy the window
  return procedure({window, message, wParam, lParam});
}

bool PeekWindowMessage(WindowMessage& message, WindowHandle filter, bool remove) {
  const auto it = std::find_if(gQueue.begin(), gQueue.end(), [filter](const WindowMessage& m) {
    // With a filter, entries for unrelated windows are skipped over and left in place, so the
    // queue is not strictly drained in order.
    return filter == 0 || IsWindowWithin(filter, m.window);
  });
  if (it == gQueue.end()) return false;
  message = *it;
  // When remove is false the message stays put, and the next peek with the same filter returns it
  // again.
  if (remove) gQueue.erase(it);
  return true;
}

bool TranslateWindowMessage(const WindowMessage& message) {
  if (message.message != kMsgKeyDown || message.wParam < 0x20 || message.wParam > 0x5A)
    return false;
  // The character is posted, not sent, so it arrives after the key-down itself is dispatched. For
  // example, a key-down with wParam 0x41 queues kMsgChar with wParam 0x41 and lParam 0.
  return PostWindowMessage(message.window, kMsgChar, message.wParam);
}

std::intptr_t DispatchWindowMessage(const WindowMessage& message) {
  return SendWindowMessage(message.window, message.message, message.wParam, message.lParam);
}

bool ProcessDialogMessage(WindowHandle dialog, const WindowMessage& message) {
  if (dialog == 0 || !IsWindowWithin(dialog, message.window)) return false;
  if (message.message == kMsgKeyDown && message.wParam == kKeyEscape) {
    SendDialogCommand(dialog, kIdDialogCancel, FindChildWindow(dialog, kIdDialogCancel));
  } else if (message.message == kMsgKeyDown && message.wParam == kKeyReturn) {
    const WindowHandle button = DefaultButton(dialog);
    const WindowRecord* record = FindWindowRecord(button);
    // When the chosen button has no record, the command id falls back to kIdDialogOk.
    SendDialogCommand(dialog, record != nullptr ? record->id : kIdDialogOk, button);
  } else if (message.message == kMsgKeyDown && message.wParam == kKeyF1) {
    AskForHelp(dialog);
  } else {
    // The translation's answer is ignored; the key-down is always dispatched, and any character
    // follows later through the queue.
    TranslateWindowMessage(message);
    DispatchWindowMessage(message);
  }
  // Any message of the dialog counts as handled, including ones that were only dispatched.
  return true;
}

std::size_t PendingMessageCount() { return gQueue.size(); }

void DiscardWindowMessages(WindowHandle window) {
  // Only exact matches are dropped; messages for the window's children stay queued.
  std::erase_if(gQueue, [window](const WindowMessage& m) { return m.window == window; });
}
