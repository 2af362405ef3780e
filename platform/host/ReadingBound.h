// The bounds of a reading: each enumeration of a page's or form's resources or content holds the
// engine to its memory budget and may take the host's render budget of time from its start.
// Readings nest: one made within another (a form read while its page's content is handed out) runs
// on the outer one's time, and whatever ran out in it counts for the outer one too.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/host/EngineMemory.h"

class ReadingBound {
 public:
  ReadingBound();
  ~ReadingBound();
  ReadingBound(const ReadingBound&) = delete;
  ReadingBound& operator=(const ReadingBound&) = delete;

  // Raises kErrNoMemory once the engine's memory ran out in the reading, kErrReadingTooLong once
  // it passed its deadline, whoever caught the raise where it happened.
  void RaiseIfPassed() const;
  // True once the engine's memory ran out in the reading.
  bool RanOut() const { return memory_.RanOut(); }

 private:
  EngineBudget memory_;
};

// True while a reading is under way and past its deadline.
bool ReadingOverdue();
// Raises kErrReadingStopped once the host is told to stop, kErrReadingTooLong once the reading
// under way is past its deadline. Checked between the objects a reading hands out and between the
// fonts it loads, since each may take long.
void RaiseIfReadingEnds();

// Runs body, an enumeration of the page numbered number (from 1), in a ReadingBound. A raise that
// leaves the outermost reading is told on stderr as "page N: why" and goes on.
void ReadPageBounded(std::int32_t number, const std::function<void()>& body);
