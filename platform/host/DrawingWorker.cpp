#include "platform/host/DrawingWorker.h"

#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>

#include "platform/host/StopFlag.h"
#include "platform/win/Clock.h"

std::size_t gDrawingBudget = std::size_t{1} << 30;

namespace {

// The child's exit statuses, past those of _exit(0).
constexpr int kExitOutOfMemory = 2;
constexpr int kExitFailed = 3;

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's shadow memory cannot live under RLIMIT_AS: its own limits hold the child.
bool HoldToBudget() { return true; }
#else
// The bytes of address space the process holds now; 0 when unknown.
std::size_t AddressSpace() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  unsigned long pages = 0;
  const bool read = std::fscanf(statm, "%lu", &pages) == 1;
  std::fclose(statm);
  return read ? pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

// False when the ceiling could not be set: the child must not draw unbounded.
bool HoldToBudget() {
  const std::size_t size = AddressSpace();
  rlimit limit{};
  if (size == 0 || getrlimit(RLIMIT_AS, &limit) != 0) return false;
  const rlim_t ceiling = size + std::min(gDrawingBudget, SIZE_MAX - size);
  limit.rlim_cur = std::min(ceiling, limit.rlim_max);
  return setrlimit(RLIMIT_AS, &limit) == 0;
}
#endif

[[noreturn]] void RunChild(pid_t parent, const std::function<DrawingEnd()>& draw) {
  // A host killed outright takes its drawing with it; the check covers a parent gone before.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(kExitFailed);
  // The host's stop handlers are the serve loop's: the child simply ends on these.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  if (!HoldToBudget()) _exit(kExitFailed);
  DrawingEnd end = DrawingEnd::kFailed;
  try {
    end = draw();
  } catch (const std::bad_alloc&) {
    end = DrawingEnd::kOutOfMemory;
  } catch (...) {
  }
  // _exit: the parent's stdio buffers and exit handlers are not the child's to run.
  switch (end) {
    case DrawingEnd::kDrawn: _exit(0);
    case DrawingEnd::kOutOfMemory: _exit(kExitOutOfMemory);
    default: _exit(kExitFailed);
  }
}

DrawingEnd EndOf(int status) {
  if (!WIFEXITED(status)) return DrawingEnd::kFailed;
  switch (WEXITSTATUS(status)) {
    case 0: return DrawingEnd::kDrawn;
    case kExitOutOfMemory: return DrawingEnd::kOutOfMemory;
    default: return DrawingEnd::kFailed;
  }
}

// Kills the child unless it ended by itself, and reaps it.
class Child {
 public:
  explicit Child(pid_t pid)
      : pid_(pid), handle_(static_cast<int>(syscall(SYS_pidfd_open, pid, 0))) {}
  ~Child() {
    if (handle_ >= 0) close(handle_);
    if (!reaped_) {
      kill(pid_, SIGKILL);
      Reap();
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Waits up to wait for the child to end; true once it ended, its status then in status.
  bool Ended(std::chrono::milliseconds wait, int& status) {
    // Without a handle (there was none to spare) the poll passes over it and only sleeps.
    pollfd ends{handle_, POLLIN, 0};
    const int ready = poll(&ends, 1, static_cast<int>(wait.count()));
    if (ready < 0 || (ready == 0 && handle_ >= 0)) return false;  // a signal, or no end yet
    const pid_t reaped = waitpid(pid_, &status, WNOHANG);
    if (reaped == 0) return false;
    reaped_ = true;
    if (reaped < 0) status = -1;  // reaped by someone else: what it did is unknown
    return true;
  }

 private:
  void Reap() {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
  }

  pid_t pid_;
  int handle_;
  bool reaped_ = false;
};

}  // namespace

SharedPixels::SharedPixels(std::size_t bytes) : bytes_(std::max<std::size_t>(bytes, 1)) {
  void* mapped = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (mapped != MAP_FAILED) data_ = static_cast<unsigned char*>(mapped);
}

SharedPixels::~SharedPixels() {
  if (data_ != nullptr) munmap(data_, bytes_);
}

DrawingEnd DrawInChild(std::chrono::milliseconds budget, const std::function<DrawingEnd()>& draw) {
  if (RenderingStopped()) return DrawingEnd::kStopped;
  const std::uint64_t deadline = WallMilliseconds() + static_cast<std::uint64_t>(budget.count());
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) return DrawingEnd::kFailed;
  if (pid == 0) RunChild(parent, draw);
  Child child(pid);
  for (;;) {
    const std::uint64_t now = WallMilliseconds();
    const auto left = std::chrono::milliseconds(now < deadline ? deadline - now : 0);
    int status = 0;
    if (child.Ended(std::min(left, kStopCheck), status)) {
      return EndOf(status);
    }
    if (RenderingStopped()) return DrawingEnd::kStopped;
    if (WallMilliseconds() >= deadline) return DrawingEnd::kTooLong;
  }
}
