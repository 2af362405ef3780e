/*
 * buttons_ owns every button made, the constructor's six and each one New returns, while placed_
 * lists in bar order only those on the bar. A handle is the address of an owned button. Find and
 * Run search placed_ only, so a new button cannot be reached by name until Insert places it.
 */
#include "platform/host/HostToolbar.h"

#include <algorithm>

#include "platform/host/Host.h"

HostToolbar::HostToolbar() {
  for (const char* name : {"open", "save", "hand", "select", "endToolsGroup", "zoomIn"})
    placed_.push_back(&Add(name));
}

ToolButtonObject& HostToolbar::Add(const char* name) {
  buttons_.push_back(std::make_unique<ToolButtonObject>());
  buttons_.back()->name = name;
  return *buttons_.back();
}

ToolButtonObject& HostToolbar::Button(ToolButtonHandle button) {
  const bool known = std::any_of(buttons_.begin(), buttons_.end(), [&](const auto& b) {
    return reinterpret_cast<void*>(b.get()) == button;
  });
  // An unknown handle raises here, before it is cast back to a button.
  if (!known) Host::Raise(kErrBadArgument);
  return *reinterpret_cast<ToolButtonObject*>(button);
}

ToolButtonObject* HostToolbar::Find(const std::string& name) {
  auto it = std::find_if(placed_.begin(), placed_.end(),
                         [&](const ToolButtonObject* b) { return b->name == name; });
  return it == placed_.end() ? nullptr : *it;
}

ToolButtonHandle HostToolbar::New(const std::string& name, void* picture, bool separator) {
  if (refuseNew_) return nullptr;
  buttons_.push_back(std::make_unique<ToolButtonObject>());
  ToolButtonObject& button = *buttons_.back();
  button.name = name;
  button.picture = picture;
  button.separator = separator;
  return reinterpret_cast<ToolButtonHandle>(&button);
}

void HostToolbar::Insert(ToolButtonObject& button, bool before, ToolButtonObject* other) {
  // Erasing first makes this a move for a button already placed. An unplaced or null other leaves
  // at at the end, so the button goes last; [open, save] with other open and before false gives
  // [open, X, save].
  std::erase(placed_, &button);
  auto at = std::find(placed_.begin(), placed_.end(), other);
  if (at != placed_.end() && !before) ++at;
  placed_.insert(at, &button);
}

CommandResult HostToolbar::Run(const std::string& name) {
  ToolButtonObject* button = Find(name);
  return button == nullptr ? CommandResult::NotFound : RunCommand(button->procs);
}

void HostToolbar::ForgetProcedures() {
  for (const auto& button : buttons_) button->procs = CommandProcs{};
}
