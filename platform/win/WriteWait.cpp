/*
 * Waits for a non-blocking descriptor to accept writes, polling in slices of at most kStopCheck so
 * that stop requests are seen between slices, until a wall-clock deadline set from the host's
 * budget passes.
 */
#include "platform/win/WriteWait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "platform/win/Clock.h"
#include "platform/win/FileError.h"
#include "platform/win/StopRequest.h"

std::chrono::milliseconds (*gWriteWaitBudget)() = nullptr;

int WaitUntilWritable(int fd) {
  const std::chrono::milliseconds budget =
      gWriteWaitBudget != nullptr ? gWriteWaitBudget() : std::chrono::seconds(30);
  const std::uint64_t deadline = WallMilliseconds() + static_cast<std::uint64_t>(budget.count());
  for (;;) {
    if (StopRequested()) return EINTR;
    const std::uint64_t now = WallMilliseconds();
    // Checked before any poll, so a zero budget fails at once.
    if (now >= deadline) return kErrorReaderStopped;
    const auto left = std::chrono::milliseconds(deadline - now);
    pollfd wanted{fd, POLLOUT, 0};
    // Ready also for an error (a FIFO whose reader left), which the next write reports.
    const int ready = poll(&wanted, 1, static_cast<int>(std::min(left, kStopCheck).count()));
    if (ready > 0) return 0;
    // An interrupted poll just loops, and the stop and the deadline are checked again.
    if (ready < 0 && errno != EINTR) return errno;
  }
}
