#include "platform/win/WriteWait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "platform/win/FileError.h"

std::chrono::milliseconds (*gWriteWaitBudget)() = nullptr;
bool (*gWriteWaitStopped)() = nullptr;

namespace {

// How often the stop flag is looked at while nothing else wakes the wait.
constexpr std::chrono::milliseconds kStopCheck(100);

}  // namespace

int WaitUntilWritable(int fd) {
  using Clock = std::chrono::steady_clock;
  const std::chrono::milliseconds budget =
      gWriteWaitBudget != nullptr ? gWriteWaitBudget() : std::chrono::seconds(30);
  const Clock::time_point deadline = Clock::now() + budget;
  for (;;) {
    if (gWriteWaitStopped != nullptr && gWriteWaitStopped()) return EINTR;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return kErrorReaderStopped;
    pollfd wanted{fd, POLLOUT, 0};
    // Ready also for an error (a FIFO whose reader left), which the next write reports.
    const int ready = poll(&wanted, 1, static_cast<int>(std::min(left, kStopCheck).count()));
    if (ready > 0) return 0;
    if (ready < 0 && errno != EINTR) return errno;
  }
}
