// The shell's "open": recorded, runs nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr int kShowDefault = 10;

struct ShellOpenRecord {
  std::string verb;
  std::string file;
  int show;
};

// Succeeds, as the shell would, only when the file exists.
bool ShellOpen(std::string_view verb, std::string_view file, int show);

const std::vector<ShellOpenRecord>& ShellOpenLog();
void ClearShellOpenLog();
