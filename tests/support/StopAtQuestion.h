// A stop that comes at a known step of long work: installed as gStopRequested, it answers no to the
// first questions and yes from the given one on, counting them all, as a signal arriving just
// before that step would.
#pragma once

#include "platform/win/StopRequest.h"

class StopAtQuestion {
 public:
  // Answers yes from question number first (counted from 1) on; 0 never answers yes.
  explicit StopAtQuestion(int first) : previous_(gStopRequested) {
    First() = first;
    Asked() = 0;
    gStopRequested = &Answer;
  }
  ~StopAtQuestion() { gStopRequested = previous_; }
  StopAtQuestion(const StopAtQuestion&) = delete;
  StopAtQuestion& operator=(const StopAtQuestion&) = delete;

  // The questions asked so far.
  int Questions() const { return Asked(); }

 private:
  static int& First() {
    static int first = 0;
    return first;
  }
  static int& Asked() {
    static int asked = 0;
    return asked;
  }
  static bool Answer() { return ++Asked() >= First() && First() > 0; }

  bool (*previous_)();
};
