/*
 * Keeps every host window it creates in owned storage and hands out raw object pointers as
 * handles. The modal stack and the active window point into that storage, so Destroy clears a
 * window from both before freeing it.
 */
#include "platform/host/ModalState.h"

#include <algorithm>

#include "platform/host/Host.h"

HostWindowHandle ModalState::New(std::int32_t kind, void* platformWindow) {
  windows_.push_back(std::make_unique<HostWindowObject>(HostWindowObject{kind, platformWindow}));
  return windows_.back().get();
}

HostWindowObject& ModalState::Find(HostWindowHandle window) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [&](const auto& w) { return w.get() == window; });
  if (it == windows_.end()) Host::Raise(kErrBadArgument);
  return **it;
}

void ModalState::Destroy(HostWindowHandle window) {
  HostWindowObject* object = &Find(window);
  std::erase(modal_, object);
  if (active_ == object) active_ = nullptr;
  std::erase_if(windows_, [&](const auto& w) { return w.get() == object; });
}

// The same window may be pushed more than once, and End pops one entry per call.
void ModalState::Begin(HostWindowHandle window) { modal_.push_back(&Find(window)); }

void ModalState::End() {
  if (!modal_.empty()) modal_.pop_back();
}

void ModalState::Activate(HostWindowHandle window) { active_ = &Find(window); }
