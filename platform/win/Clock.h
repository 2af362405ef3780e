// Sleep, the processor clock, a wall clock for pacing and for the bounds of readings, drawings and
// waits, and the calendar time, through a source that tests replace so that waits take no time.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

// How often a wait that a stop may end looks at the stop flag when nothing else wakes it: a stop
// that came just before the wait began is seen this late at most.
inline constexpr std::chrono::milliseconds kStopCheck{100};

class CClockSource {
 public:
  virtual ~CClockSource() = default;
  virtual void Sleep(std::uint32_t milliseconds) = 0;
  virtual std::clock_t Ticks() = 0;
  virtual std::time_t Now() = 0;
  // Milliseconds of real time since some fixed start; never goes back.
  virtual std::uint64_t Milliseconds() = 0;
};

// A clock that moves only when slept on: every sleep advances both times at once.
class CManualClock : public CClockSource {
 public:
  void Sleep(std::uint32_t milliseconds) override;
  std::clock_t Ticks() override;
  std::time_t Now() override;
  std::uint64_t Milliseconds() override { return slept_; }
  std::uint64_t SleptMilliseconds() const { return slept_; }

 private:
  std::uint64_t slept_ = 0;
};

// Null restores the real clock. The source must outlive its use.
void SetClockSource(CClockSource* source);

void SleepMilliseconds(std::uint32_t milliseconds);
std::clock_t ClockTicks();
std::time_t CurrentTime();
std::uint64_t WallMilliseconds();
