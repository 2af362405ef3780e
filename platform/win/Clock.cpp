#include "platform/win/Clock.h"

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
  std::uint64_t Milliseconds() override {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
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
