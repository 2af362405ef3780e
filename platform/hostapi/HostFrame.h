// Exception frames: a guarded body pushes a frame (Base 2) and always pops it (Base 3); a raise
// (Base 1) arrives as HostError and the handler reads its code (Base 4).
#pragma once

#include <new>
#include <optional>

#include "platform/hostapi/Base.h"

class HostFrame {
 public:
  HostFrame() { CallHost<base::PushFrame>(&frame_); }
  ~HostFrame() { CallHost<base::PopFrame>(); }
  HostFrame(const HostFrame&) = delete;
  HostFrame& operator=(const HostFrame&) = delete;

 private:
  ExceptionFrame frame_{};
};

[[noreturn]] void HostRaise(ErrorCode code);

// Runs body inside a frame. Answers the code of a raise that reached the frame, or nothing when the
// body completed. Running out of memory counts as a raise of kErrNoMemory.
template <class Body>
std::optional<ErrorCode> RunGuarded(Body&& body) {
  try {
    HostFrame frame;
    body();
    return std::nullopt;
  } catch (const HostError&) {
    return CallHost<base::CurrentErrorCode>();
  } catch (const std::bad_alloc&) {
    return kErrNoMemory;
  }
}
