// Bounds on the processor time work takes, for tests of work that must not grow out of proportion:
// unlike the wall time, a loaded machine does not stretch it.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

// The processor time the process has spent so far, in whole seconds rounded down; -1 when it is
// gone.
inline long ProcessorSecondsOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The name, in parentheses, may hold anything; user and system time are the 12th and 13th fields
  // after it, in clock ticks.
  std::istringstream fields(stat.substr(stat.rfind(')') + 1));
  std::string field;
  for (int i = 0; i < 11; ++i) fields >> field;
  long user = -1, system = -1;
  fields >> user >> system;
  return user < 0 || system < 0 ? -1 : (user + system) / sysconf(_SC_CLK_TCK);
}

// Gives the process seconds of processor time more, at least, beyond what it has spent; past them
// the system kills it (SIGKILL).
inline bool LimitProcessorTime(pid_t pid, long seconds) {
  const long spent = ProcessorSecondsOf(pid);
  const rlimit limit{static_cast<rlim_t>(spent + 1 + seconds),
                     static_cast<rlim_t>(spent + 1 + seconds)};
  return spent >= 0 && prlimit(pid, RLIMIT_CPU, &limit, nullptr) == 0;
}

// Runs body in a child process given seconds of processor time; answers whether body answered true
// there, saying so when the child ran out of time.
inline bool RunsWithinProcessorSeconds(long seconds, const std::function<bool()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    if (!LimitProcessorTime(getpid(), seconds)) _exit(2);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  if (child <= 0 || waitpid(child, &status, 0) != child) return false;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
    std::fprintf(stderr, "the work took more than %ld s of processor time\n", seconds);
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
