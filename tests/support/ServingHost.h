// vesk-host in serve mode as another process, and vesk-dde as its client, for end-to-end tests.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/CommandRun.h"
#include "tests/support/ScratchFolder.h"

// A host serving on a socket in the scratch folder, with the scratch folder as its temporary
// folder, optionally under a limit on the size of the files it writes.
class ServingHost {
 public:
  explicit ServingHost(const ScratchFolder& folder, rlim_t fileSizeLimit = RLIM_INFINITY)
      : socket_(folder.File("dde.sock")) {
    const std::string registry = folder.File("registry");
    pid_ = fork();
    if (pid_ == 0) {
      // What the host prints goes to its log, out of the test's output.
      if (std::freopen(folder.File("host.log").c_str(), "w", stdout) != nullptr)
        dup2(fileno(stdout), 2);
      setenv("TMPDIR", folder.path().c_str(), 1);
      signal(SIGXFSZ, SIG_DFL);  // as a shell would start it: what the host does is its own
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
      execl(VESK_HOST_PATH, VESK_HOST_PATH, "--registry", registry.c_str(), "--install",
            VESK_INSTALL_DIR, ("serve " + socket_).c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~ServingHost() {
    if (pid_ > 0) Stop();
  }
  ServingHost(const ServingHost&) = delete;
  ServingHost& operator=(const ServingHost&) = delete;

  // Waits until the socket is there or the host has ended.
  bool Ready() {
    int status = 0;
    while (access(socket_.c_str(), F_OK) != 0) {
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
  const std::string& socket() const { return socket_; }

 private:
  std::string socket_;
  pid_t pid_ = -1;
};

inline CommandRun RunClient(const std::string& socket, const std::vector<std::string>& commands) {
  std::string line = std::string(VESK_DDE_PATH) + " --socket '" + socket + "'";
  for (const std::string& command : commands) line += " '" + command + "'";
  return RunCommand(line);
}
