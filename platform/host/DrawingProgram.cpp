/*
 * Runs one drawing process per document and talks to it over a socket. Start makes a seqpacket
 * socket pair, copies the change tail and objects into a System V segment, and spawns the program
 * with the document's file and its socket end at fixed descriptors. Draw keeps a running program
 * while the changes match and restarts it when they differ. It then sends one fixed-size request,
 * and Await polls the socket and a pidfd in slices until an answer, a death, the deadline or a
 * stop. Every failure goes through End, which kills and reaps the program, releases the
 * descriptors and segment, and resets the members so the next Draw starts afresh.
 */
#include "platform/host/DrawingProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/host/EngineMemory.h"
#include "platform/host/StopFlag.h"
#include "platform/win/Clock.h"

// Passed to posix_spawn so the program inherits the host's environment.
extern char** environ;

// 1 << 30 bytes, 1 GiB by default; Draw writes it into every request.
std::size_t gDrawingBudget = std::size_t{1} << 30;

namespace {

// Closes the descriptors it holds.
struct Descriptors {
  // -1 marks an empty slot, which the destructor skips.
  int fds[2] = {-1, -1};
  ~Descriptors() {
    for (int fd : fds) {
      if (fd >= 0) close(fd);
    }
  }
};

// A copy of fd above the program's descriptors, so that placing one never closes another.
int Above(int fd) { return fcntl(fd, F_DUPFD_CLOEXEC, kDrawingChannelFd + 1); }

// The drawing program beside the host's own executable, wherever the build was moved; empty when
// the executable's place cannot be read.
std::string DrawingProgramPath() {
  std::error_code error;
  // The error_code overload reports failure in error instead of throwing.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : (self.parent_path() / "vesk-draw").string();
}

// Spawns the program with the descriptors placed, in a process group of its own (which End kills
// whole: the program and its drawing's child); -1 when it cannot be.
pid_t Spawn(const Descriptors& placed, const DocumentChanges& changes, int segment,
            std::uint64_t engineBudget) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  const int targets[] = {kDrawingDocumentFd, kDrawingChannelFd};
  // fds[0] becomes descriptor 3 and fds[1] descriptor 4. Above placed both sources at 5 or higher,
  // so neither dup2 can overwrite the other's source.
  for (int i = 0; i < 2; ++i) posix_spawn_file_actions_adddup2(&actions, placed.fds[i], targets[i]);
  // Closes 5 and up in the child, the placed copies included, so the program holds only 0 to 4.
  posix_spawn_file_actions_addclosefrom_np(&actions, kDrawingChannelFd + 1);
  // SIGINT, SIGTERM and SIGPIPE start at their default actions and no signal is blocked, whatever
  // the host ignored or masked.
  sigset_t defaults, none;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGPIPE);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  // Group 0 gives the child a group whose id is its pid, which End's kill(-pid_) relies on.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  // Positional decimal arguments: parent pid, kept, segment id, tail bytes, object count, engine
  // budget.
  std::string parent = std::to_string(getpid()), kept = std::to_string(changes.kept),
              shared = std::to_string(segment), tail = std::to_string(changes.tailBytes),
              objects = std::to_string(changes.objects.size()),
              budget = std::to_string(engineBudget);
  std::string program = DrawingProgramPath();
  char* argv[] = {program.data(), parent.data(),  kept.data(),   shared.data(),
                  tail.data(),    objects.data(), budget.data(), nullptr};
  pid_t pid = -1;
  // posix_spawn returns its error number rather than setting errno.
  if (const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ)) {
    std::fprintf(stderr, "vesk-host: cannot start the drawing program %s: %s\n", program.c_str(),
                 std::strerror(error));
    pid = -1;
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

}  // namespace

CDrawingProgram::~CDrawingProgram() { End(); }

bool CDrawingProgram::Start(const DocumentChanges& changes, std::uint64_t engineBudget) {
  int ends[2];
  // Seqpacket keeps each request and answer one whole message; CLOEXEC keeps the host's end out of
  // other children.
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return false;
  // Set before any failure so End closes it.
  channel_ = ends[0];
  Descriptors theirs;
  theirs.fds[1] = Above(ends[1]);
  // The copy above 4 is what the child gets; theirs closes it in the host when Start returns.
  close(ends[1]);
  theirs.fds[0] = Above(changes.file);
  // The descriptors are checked only after ShareChanges; End detaches whatever it made.
  if (!ShareChanges(changes) || theirs.fds[0] < 0 || theirs.fds[1] < 0) {
    End();
    return false;
  }
  pid_ = Spawn(theirs, changes, changesId_, engineBudget);
  if (pid_ < 0) {
    End();
    return false;
  }
  // A failed pidfd_open leaves -1, which poll ignores.
  handle_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  // Recorded only on success, so Draw compares later changes against a running program's.
  changes_ = changes;
  return true;
}

// Marked for removal at once: the segment goes with the last process that maps it, the host's map
// held until the program has its own.
bool CDrawingProgram::ShareChanges(const DocumentChanges& changes) {
  const std::size_t size = changes.tailBytes + changes.objects.size();
  // shmget refuses size 0, hence at least 1. With 100 tail bytes and 20 objects the segment holds
  // 120 bytes, the objects starting at offset 100.
  changesId_ = shmget(IPC_PRIVATE, std::max<std::size_t>(size, 1), IPC_CREAT | 0600);
  if (changesId_ < 0) return false;
  void* mapped = shmat(changesId_, nullptr, 0);
  // Removal is marked even when shmat fails, so no segment is left behind.
  shmctl(changesId_, IPC_RMID, nullptr);
  if (mapped == reinterpret_cast<void*>(-1)) return false;
  changesMap_ = mapped;
  char* at = std::copy_n(changes.tail, changes.tailBytes, static_cast<char*>(mapped));
  std::copy(changes.objects.begin(), changes.objects.end(), at);
  return true;
}

bool CDrawingProgram::Send(const DrawingRequest& request) const {
  ssize_t sent = 0;
  do {
    // MSG_NOSIGNAL turns a closed peer into EPIPE instead of a SIGPIPE to the host.
    sent = send(channel_, &request, sizeof request, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  // A short send counts as failure.
  return sent == static_cast<ssize_t>(sizeof request);
}

DrawingEnd CDrawingProgram::Await(std::uint64_t deadline) {
  for (;;) {
    const std::uint64_t now = WallMilliseconds();
    const auto left = std::chrono::milliseconds(now < deadline ? deadline - now : 0);
    // Without a handle (there was none to spare) the program's end shows as the socket's.
    pollfd ready[] = {{channel_, POLLIN, 0}, {handle_, POLLIN, 0}};
    // Waiting at most kStopCheck lets a stop request be seen between slices. A poll interrupted by
    // a signal falls through to the checks below.
    if (poll(ready, 2, static_cast<int>(std::min(left, kStopCheck).count())) > 0) {
      DrawingEnd end = DrawingEnd::kFailed;
      // Only a whole answer within the program's three values is accepted.
      if ((ready[0].revents & POLLIN) != 0 &&
          recv(channel_, &end, sizeof end, MSG_DONTWAIT) == sizeof end &&
          end <= DrawingEnd::kFailed) {
        return end;
      }
      // Any other event (hangup, error, a readable pidfd, a malformed answer) means the program is
      // lost.
      if (ready[0].revents != 0 || ready[1].revents != 0) return Ended(DrawingEnd::kFailed);
    }
    if (HostStopRequested()) return Ended(DrawingEnd::kStopped);
    if (WallMilliseconds() >= deadline) return Ended(DrawingEnd::kTooLong);
  }
}

DrawingEnd CDrawingProgram::Draw(const DocumentChanges& changes, DrawingRequest request,
                                 std::uint64_t deadline) {
  if (HostStopRequested()) return DrawingEnd::kStopped;
  // Differing changes end the program, so the Start below opens the new document state.
  if (pid_ >= 0 && !(changes == changes_)) End();
  if (pid_ < 0 && !Start(changes, request.engineBudget)) return DrawingEnd::kFailed;
  // Overrides whatever budget the caller set.
  request.budget = gDrawingBudget;
  return Send(request) ? Await(deadline) : Ended(DrawingEnd::kFailed);
}

DrawingEnd CDrawingProgram::Ended(DrawingEnd end) {
  End();
  return end;
}

void CDrawingProgram::End() {
  if (pid_ >= 0) {
    // A negative pid signals the whole group, so the drawing's child dies too.
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);  // should the group not have been made
    // Reaps the program, retrying when a signal interrupts the wait.
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  if (channel_ >= 0) close(channel_);
  if (handle_ >= 0) close(handle_);
  if (changesMap_ != nullptr) shmdt(changesMap_);
  changesMap_ = nullptr;
  changesId_ = -1;
  pid_ = channel_ = handle_ = -1;
  changes_ = {};
}
