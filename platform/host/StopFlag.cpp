#include "platform/host/StopFlag.h"

#include <atomic>

#include "platform/host/Host.h"
#include "platform/hostapi/PDModel.h"

namespace {

// Lock-free, so that a signal handler may set it.
std::atomic<bool> gStopped{false};
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

void RequestHostStop() { gStopped = true; }

void ClearHostStop() { gStopped = false; }

bool HostStopRequested() { return gStopped; }

void RaiseIfHostStopped() {
  if (gStopped) Host::Raise(kErrReadingStopped);
}
