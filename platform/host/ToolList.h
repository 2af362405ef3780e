// The tools extensions registered, the active tool, and where a scripted press lets the mouse
// button go, which the host's drag entries answer.
#pragma once

#include <optional>
#include <vector>

#include "platform/hostapi/AcroView.h"

struct DevicePoint {
  std::int16_t x;
  std::int16_t y;
};

class ToolList {
 public:
  // Raises kErrBadArgument for null or a record whose size word is not sizeof(ToolRecord).
  void Register(ToolRecord* tool);
  bool IsRegistered(const ToolRecord* tool) const;
  // Null when no tool is active.
  ToolRecord* Active() const { return active_; }
  // The old tool's deactivate, then the new one's activate; nothing when tool is active already.
  // Null leaves no tool active. Raises kErrBadArgument for a tool that was never registered.
  void SetActive(ToolRecord* tool);

  // Where the button goes up during the press being delivered; none means it goes up where it went
  // down.
  const std::optional<DevicePoint>& Release() const { return release_; }
  void SetRelease(std::optional<DevicePoint> point) { release_ = point; }

 private:
  std::vector<ToolRecord*> tools_;
  ToolRecord* active_ = nullptr;
  std::optional<DevicePoint> release_;
};
