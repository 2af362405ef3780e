// vesk-host in serve mode as another process, and vesk-dde as its client, for end-to-end tests.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/CommandRun.h"
#include "tests/support/EnvScope.h"
#include "tests/support/InstallCopy.h"
#include "tests/support/ProcessorTime.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestHost.h"

// A host serving on a socket in the scratch folder, with the scratch folder as its temporary
// folder, a copy of the build's install folder in it and the render budget of the tests' hosts,
// optionally under a limit on the size of the files it writes. What it prints goes to host.log
// there, its stderr to errors where given. program is the host's executable.
class ServingHost {
 public:
  explicit ServingHost(const ScratchFolder& folder, rlim_t fileSizeLimit = RLIM_INFINITY,
                       int errors = -1, const std::string& program = VESK_HOST_PATH)
      : socket_(folder.File("dde.sock")), log_(folder.File("host.log")) {
    const std::string registry = folder.File("registry");
    const std::string install = CopyBuildInstall(folder);
    pid_ = fork();
    if (pid_ == 0) {
      // What the host prints goes to its log, out of the test's output.
      if (std::freopen(log_.c_str(), "w", stdout) != nullptr)
        dup2(errors >= 0 ? errors : fileno(stdout), 2);
      setenv("TMPDIR", folder.path().c_str(), 1);
      signal(SIGXFSZ, SIG_DFL);  // as a shell would start it: what the host does is its own
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
      const std::string budget = std::to_string(
          std::chrono::duration_cast<std::chrono::seconds>(kTestRenderBudget).count());
      execl(program.c_str(), program.c_str(), "--registry", registry.c_str(), "--install",
            install.c_str(), "--render-budget", budget.c_str(), ("serve " + socket_).c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~ServingHost() {
    if (pid_ > 0) Stop();
  }
  ServingHost(const ServingHost&) = delete;
  ServingHost& operator=(const ServingHost&) = delete;

  // Waits until the host says it serves or has ended. Its socket is there a moment before it takes
  // connections, and before a signal ends the host cleanly.
  bool Ready() {
    int status = 0;
    while (Log().find("serving on ") == std::string::npos) {
      if (waitpid(pid_, &status, WNOHANG) != 0) return false;
      usleep(20000);
    }
    return true;
  }
  // The host's exit status after SIGTERM; -1 when a signal ended it.
  int Stop() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Sends SIGTERM and answers whether the host ended of it having spent at most the seconds of
  // processor time more (LimitProcessorTime). Only as a last resort against a host that waits for
  // ever, one still there after ten minutes is killed.
  bool StopsWithinProcessorSeconds(long seconds) {
    const bool limited = LimitProcessorTime(pid_, seconds);
    kill(pid_, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int tenths = 0; tenths < 6000 && !ended; ++tenths) {
      ended = waitpid(pid_, &status, WNOHANG) == pid_;
      if (!ended) usleep(100000);
    }
    if (!ended) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    return limited && ended && WIFEXITED(status);
  }
  const std::string& socket() const { return socket_; }
  pid_t pid() const { return pid_; }

 private:
  std::string Log() const {
    std::ifstream in(log_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::string socket_;
  std::string log_;
  pid_t pid_ = -1;
};

// The shell line that runs vesk-dde with the commands. Its temporary folder is not the host's: a
// query's answer comes with its reply.
inline std::string VeskDdeLine(const std::string& socket,
                               const std::vector<std::string>& commands) {
  std::string line =
      "TMPDIR=/nonexistent " + std::string(VESK_DDE_PATH) + " --socket '" + socket + "'";
  for (const std::string& command : commands) line += " '" + command + "'";
  return line;
}

inline CommandRun RunClient(const std::string& socket, const std::vector<std::string>& commands) {
  return RunCommand(VeskDdeLine(socket, commands));
}

// Tests of served hosts: a scratch folder, which is also the test's temporary folder.
class ServingHostTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  EnvScope temp{"TMPDIR", folder.path().string()};
};
