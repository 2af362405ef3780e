/*
 * Pairs a host window object with the host's modal state. The constructor makes the object, enters
 * modal state and activates the window. End undoes both in reverse order, with each step guarded
 * so that a failure in one does not skip the other.
 */
#include "ui/HostModalWindow.h"

#include <cstdint>

#include "platform/hostapi/HostFrame.h"

namespace {

constexpr std::int32_t kDialogWindowKind = 3;
constexpr ErrorCode kErrNoHostWindow = 1;

}  // namespace

HostModalWindow::HostModalWindow(ExtensionId owner, WindowHandle window) {
  void* platformWindow = reinterpret_cast<void*>(static_cast<std::uintptr_t>(window));
  window_ = CallHost<acroview::NewHostWindow>(kDialogWindowKind, 0, nullptr, owner, platformWindow);
  if (window_ == nullptr) HostRaise(kErrNoHostWindow);
  try {
    CallHost<acroview::BeginModal>(window_);
    // Set only after BeginModal returns, so End leaves modal state only if it was entered.
    modal_ = true;
    CallHost<acroview::ActivateHostWindow>(window_);
  } catch (...) {
    End();
    throw;
  }
}

void HostModalWindow::End() noexcept {
  try {
    if (modal_) CallHost<acroview::EndModal>();
  } catch (const HostError&) {
    // The window object goes all the same.
  }
  modal_ = false;
  try {
    if (window_ != nullptr) CallHost<acroview::DestroyHostWindow>(window_);
  } catch (const HostError&) {
    // Nothing more can be done for it.
  }
  window_ = nullptr;
}
