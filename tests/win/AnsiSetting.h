// Sets the ANSI code page setting for one test and restores the previous one.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

class AnsiSetting {
 public:
  explicit AnsiSetting(const char* value) {
    if (const char* old = getenv("VESK_ACP")) old_ = old;
    setenv("VESK_ACP", value, 1);
  }
  ~AnsiSetting() {
    if (old_) {
      setenv("VESK_ACP", old_->c_str(), 1);
    } else {
      unsetenv("VESK_ACP");
    }
  }
  AnsiSetting(const AnsiSetting&) = delete;
  AnsiSetting& operator=(const AnsiSetting&) = delete;

 private:
  std::optional<std::string> old_;
};
