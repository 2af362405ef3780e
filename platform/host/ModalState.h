// The host's modal state: the host windows made for plug-in dialogs and the stack of those holding
// the host modal.
#pragma once

#include <memory>
#include <vector>

#include "platform/hostapi/AcroView.h"

struct HostWindowObject {
  std::int32_t kind;
  void* platformWindow;
};

class ModalState {
 public:
  HostWindowHandle New(std::int32_t kind, void* platformWindow);
  // Raises kErrBadArgument for a handle of no window; a destroyed window stops being modal.
  void Destroy(HostWindowHandle window);
  void Begin(HostWindowHandle window);
  void End();  // nothing when not modal
  void Activate(HostWindowHandle window);

  bool Modal() const { return !modal_.empty(); }
  HostWindowHandle Active() const { return active_; }
  std::size_t WindowCount() const { return windows_.size(); }

 private:
  HostWindowObject& Find(HostWindowHandle window);

  std::vector<std::unique_ptr<HostWindowObject>> windows_;
  std::vector<HostWindowObject*> modal_;
  HostWindowObject* active_ = nullptr;
};
