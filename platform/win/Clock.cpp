#include "platform/win/Clock.h"

#include <time.h>

#include <chrono>
#include <thread>

namespace {

class CRealClock : public CClockSource {
 public:
  void Sleep(std::uint32_t milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  std::clock_t Ticks() override { return std::clock(); }
  std::time_t Now() override { return std::time(nullptr); }
  // The coarse clock costs a few nanoseconds, so that a bound may be checked at every operator of
  // a page's content; its few milliseconds of resolution are nothing to a bound of seconds.
  std::uint64_t Milliseconds() override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000 +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
  }
};

CRealClock gRealClock;
CClockSource* gSource = &gRealClock;

}  // namespace

void CManualClock::Sleep(std::uint32_t milliseconds) { slept_ += milliseconds; }

std::clock_t CManualClock::Ticks() {
  return static_cast<std::clock_t>(slept_ * CLOCKS_PER_SEC / 1000);
}

std::time_t CManualClock::Now() { return static_cast<std::time_t>(slept_ / 1000); }

void SetClockSource(CClockSource* source) { gSource = source != nullptr ? source : &gRealClock; }

void SleepMilliseconds(std::uint32_t milliseconds) { gSource->Sleep(milliseconds); }

std::clock_t ClockTicks() { return gSource->Ticks(); }

std::time_t CurrentTime() { return gSource->Now(); }

std::uint64_t WallMilliseconds() { return gSource->Milliseconds(); }
