// The host's toolbar: named buttons in order, each with a picture, a tooltip and command
// procedures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host/HostMenus.h"

struct ToolButtonObject {
  std::string name;
  void* picture = nullptr;
  bool separator = false;
  std::string tooltip;
  CommandProcs procs;
};

class HostToolbar {
 public:
  // The stand-in's own buttons: open, save, hand, select, endToolsGroup, zoomIn.
  HostToolbar();

  ToolbarHandle Bar() { return present_ ? reinterpret_cast<ToolbarHandle>(this) : nullptr; }
  // Raises kErrBadArgument for a handle of no button.
  ToolButtonObject& Button(ToolButtonHandle button);
  ToolButtonObject* Find(const std::string& name);
  // Null when new buttons are refused.
  ToolButtonHandle New(const std::string& name, void* picture, bool separator);
  void Insert(ToolButtonObject& button, bool before, ToolButtonObject* other);

  CommandResult Run(const std::string& name);
  void ForgetProcedures();
  // The buttons placed, in order.
  const std::vector<ToolButtonObject*>& Placed() const { return placed_; }

  // Test set-ups: no toolbar, or one that creates no new button.
  void TakeAway() { present_ = false; }
  void RefuseNewButtons() { refuseNew_ = true; }

 private:
  ToolButtonObject& Add(const char* name);

  std::vector<std::unique_ptr<ToolButtonObject>> buttons_;
  std::vector<ToolButtonObject*> placed_;
  bool present_ = true;
  bool refuseNew_ = false;
};
