#include "platform/win/RemovedOnStop.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

constexpr int kSlots = 8;
constexpr std::size_t kLongestName = 31;

// What a signal handler reads: a slot's folder is stored last and cleared first, so the handler
// never sees a name being written.
struct Slot {
  std::atomic<int> folder{-1};
  char name[kLongestName + 1] = {};
};

Slot gSlots[kSlots];
std::mutex gSlotsLock;
int gHeld = 0;
struct sigaction gOldInterrupt {};
struct sigaction gOldTerminate {};

void RemoveHeldNames() {
  for (Slot& slot : gSlots) {
    const int folder = slot.folder.load(std::memory_order_acquire);
    if (folder >= 0) unlinkat(folder, slot.name, 0);
  }
}

// Async-signal-safe: unlinkat, sigaction and raise only.
void RemoveThenPassOn(int signal, siginfo_t* info, void* context) {
  const struct sigaction& old = signal == SIGINT ? gOldInterrupt : gOldTerminate;
  if ((old.sa_flags & SA_SIGINFO) != 0) return old.sa_sigaction(signal, info, context);
  if (old.sa_handler == SIG_IGN) return;
  if (old.sa_handler != SIG_DFL) return old.sa_handler(signal);
  RemoveHeldNames();
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigaction(signal, &standard, nullptr);
  raise(signal);  // delivered as the handler returns, ending the process as it would have
}

void Install() {
  struct sigaction action {};
  action.sa_sigaction = &RemoveThenPassOn;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigaction(SIGINT, &action, &gOldInterrupt);
  sigaction(SIGTERM, &action, &gOldTerminate);
}

// Puts back what was there, unless another part of the process has set its own since.
void Restore(int signal, const struct sigaction& old) {
  struct sigaction now {};
  if (sigaction(signal, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) != 0 &&
      now.sa_sigaction == &RemoveThenPassOn)
    sigaction(signal, &old, nullptr);
}

}  // namespace

CRemovedOnStop::CRemovedOnStop(int folder, const std::string& name) {
  if (name.size() > kLongestName) return;
  const std::lock_guard lock(gSlotsLock);
  for (int i = 0; i < kSlots && slot_ < 0; ++i) {
    if (gSlots[i].folder.load(std::memory_order_relaxed) < 0) slot_ = i;
  }
  if (slot_ < 0) return;
  std::memcpy(gSlots[slot_].name, name.c_str(), name.size() + 1);
  gSlots[slot_].folder.store(folder, std::memory_order_release);
  if (gHeld++ == 0) Install();
}

CRemovedOnStop::~CRemovedOnStop() {
  if (slot_ < 0) return;
  const std::lock_guard lock(gSlotsLock);
  gSlots[slot_].folder.store(-1, std::memory_order_release);
  if (--gHeld > 0) return;
  Restore(SIGINT, gOldInterrupt);
  Restore(SIGTERM, gOldTerminate);
}
