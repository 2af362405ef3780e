// A bound on one run of the engine's renderer: the run's cookie aborts it once its budget of time
// has passed, or at once when rendering is stopped (from a signal handler too).
#pragma once

#include <mupdf/fitz.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class RenderBound {
 public:
  // The budget runs from here; the run to bound takes Cookie().
  explicit RenderBound(std::chrono::milliseconds budget);
  ~RenderBound();
  RenderBound(const RenderBound&) = delete;
  RenderBound& operator=(const RenderBound&) = delete;

  fz_cookie* Cookie() { return &cookie_; }
  // Ends the bound once the run is over; true when the run was cut short (the engine ends an
  // aborted run quietly, its drawing partial).
  bool Finish();

 private:
  void Watch(std::chrono::steady_clock::time_point deadline);

  fz_cookie cookie_{};
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  std::thread watcher_;  // last: it starts once the rest is made
};

// Aborts the run under way and every later one until ResumeRendering. Safe in a signal handler.
void StopRendering();
void ResumeRendering();
// True from StopRendering until ResumeRendering: a reading stops too.
bool RenderingStopped();
// Raises kErrReadingStopped when rendering is stopped: a reading checks between the objects it
// hands out, since the procedures may take long over each.
void RaiseIfReadingStopped();
