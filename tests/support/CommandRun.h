// Runs a shell command line to its end and keeps what it printed, for tests of our executables.
#pragma once

#include <stdio.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct CommandRun {
  int status;          // exit status, -1 when it did not start or did not exit normally
  std::string output;  // stdout and stderr
};

inline CommandRun RunCommand(const std::string& command) {
  CommandRun run{-1, {}};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
