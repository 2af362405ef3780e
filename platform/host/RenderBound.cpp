#include "platform/host/RenderBound.h"

#include <signal.h>

#include <atomic>

#include "platform/host/Host.h"
#include "platform/hostapi/PDModel.h"

namespace {

// Lock-free, so that a signal handler may use them.
std::atomic<fz_cookie*> gRunning{nullptr};
std::atomic<bool> gStopped{false};
static_assert(std::atomic<fz_cookie*>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free && std::atomic_ref<int>::is_always_lock_free);

// The engine reads the flag as it goes; it is set from the watcher or a signal handler.
void Abort(fz_cookie& cookie) { std::atomic_ref<int>(cookie.abort).store(1); }

// The watcher blocks every signal, so that the host's handlers run on the thread they were written
// for.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

RenderBound::RenderBound(std::chrono::milliseconds budget) {
  gRunning = &cookie_;
  if (gStopped) Abort(cookie_);  // after the store: a stop in between reaches the cookie anyway
  const auto deadline = std::chrono::steady_clock::now() + budget;
  const SignalsBlocked blocked;  // the watcher inherits the mask
  watcher_ = std::thread([this, deadline] { Watch(deadline); });
}

RenderBound::~RenderBound() { Finish(); }

bool RenderBound::Finish() {
  gRunning = nullptr;
  if (watcher_.joinable()) {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    finished_.notify_one();
    watcher_.join();
  }
  return std::atomic_ref<int>(cookie_.abort).load() != 0;
}

void RenderBound::Watch(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  if (!finished_.wait_until(lock, deadline, [this] { return done_; })) Abort(cookie_);
}

void StopRendering() {
  gStopped = true;
  if (fz_cookie* running = gRunning) Abort(*running);
}

void ResumeRendering() { gStopped = false; }

bool RenderingStopped() { return gStopped; }

void RaiseIfReadingStopped() {
  if (gStopped) Host::Raise(kErrReadingStopped);
}
