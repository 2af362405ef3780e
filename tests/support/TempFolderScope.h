// $TMPDIR set to a folder for the life of the scope and then put back, so that what the host and
// the plug-in write into the temporary folder (the queries' reply file) lands where a test keeps
// it.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>

class TempFolderScope {
 public:
  explicit TempFolderScope(const std::string& folder) {
    if (const char* tmp = std::getenv("TMPDIR")) saved_ = tmp;
    setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TempFolderScope() {
    if (saved_) setenv("TMPDIR", saved_->c_str(), 1);
    else unsetenv("TMPDIR");
  }
  TempFolderScope(const TempFolderScope&) = delete;
  TempFolderScope& operator=(const TempFolderScope&) = delete;

 private:
  std::optional<std::string> saved_;
};
