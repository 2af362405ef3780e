// The UI thread's message queue: messages posted to windows wait here until a loop takes them.
// Loops nest (modal dialogs, the extraction's Cancel check), so everything here is re-entrant.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win/WindowMessages.h"

// False when the window does not exist.
bool PostWindowMessage(WindowHandle window, unsigned message, std::uintptr_t wParam = 0,
                       std::intptr_t lParam = 0);
// Calls the window's procedure at once; 0 when the window does not exist.
std::intptr_t SendWindowMessage(WindowHandle window, unsigned message, std::uintptr_t wParam = 0,
                                std::intptr_t lParam = 0);
// The oldest message for the filter window or any window within it (0: any window); removed from
// the queue when remove is set. False when there is none.
bool PeekWindowMessage(WindowMessage& message, WindowHandle filter, bool remove);
// Posts the character of a key-down message that types one. Answers whether it did.
bool TranslateWindowMessage(const WindowMessage& message);
std::intptr_t DispatchWindowMessage(const WindowMessage& message);
// The dialog keyboard: for a message of the dialog or one of its controls, Escape becomes the
// dialog's Cancel command, Return the command of its default button and F1 a help request for the
// control with the focus; any other message is
// dispatched. False, and nothing done, for a message of another window.
bool ProcessDialogMessage(WindowHandle dialog, const WindowMessage& message);

std::size_t PendingMessageCount();
// Drops the window's pending messages (its destruction does this).
void DiscardWindowMessages(WindowHandle window);
