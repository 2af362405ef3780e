/*
 * Records each open request in a process-wide log. It launches nothing and reports success only
 * when stat finds the named file.
 */
#include "platform/win/ShellOpen.h"

#include <sys/stat.h>

namespace {
std::vector<ShellOpenRecord> gLog;
}

bool ShellOpen(std::string_view verb, std::string_view file, int show) {
  gLog.push_back({std::string(verb), std::string(file), show});
  struct stat info {};
  return stat(gLog.back().file.c_str(), &info) == 0;
}

const std::vector<ShellOpenRecord>& ShellOpenLog() { return gLog; }

void ClearShellOpenLog() { gLog.clear(); }
