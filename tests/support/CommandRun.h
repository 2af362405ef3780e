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

// Starts the command line, its stderr joined to its stdout, for FinishCommand to read; null when
// it could not start. Several started together run at once.
inline FILE* StartCommand(const std::string& command) {
  return popen((command + " 2>&1").c_str(), "r");
}

// Reads what the started command prints to its end and waits for it.
inline CommandRun FinishCommand(FILE* pipe) {
  CommandRun run{-1, {}};
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

inline CommandRun RunCommand(const std::string& command) {
  return FinishCommand(StartCommand(command));
}
