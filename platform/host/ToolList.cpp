#include "platform/host/ToolList.h"

#include <algorithm>

#include "platform/host/Host.h"

void ToolList::Register(ToolRecord* tool) {
  if (tool == nullptr || tool->size != sizeof(ToolRecord)) Host::Raise(kErrBadArgument);
  if (!IsRegistered(tool)) tools_.push_back(tool);
}

bool ToolList::IsRegistered(const ToolRecord* tool) const {
  return std::find(tools_.begin(), tools_.end(), tool) != tools_.end();
}

// The new tool becomes active before it hears of it, so an activate that asks for the active tool
// finds itself.
void ToolList::SetActive(ToolRecord* tool) {
  if (tool != nullptr && !IsRegistered(tool)) Host::Raise(kErrBadArgument);
  if (tool == active_) return;
  ToolRecord* old = active_;
  active_ = nullptr;
  if (old != nullptr && old->deactivate != nullptr) old->deactivate();
  active_ = tool;
  if (tool != nullptr && tool->activate != nullptr) tool->activate();
}
