// The application's profile: per-user settings under HKCU\Software\<company>\<product>\<section>,
// once the application has named its company and product.
#pragma once

#include <string>
#include <string_view>

void SetProfileKey(std::string_view company, std::string_view product);

// A REG_DWORD, else the default.
int ProfileReadInt(std::string_view section, std::string_view entry, int defaultValue);
// A REG_SZ (up to its first zero byte), else the default.
std::string ProfileReadString(std::string_view section, std::string_view entry,
                              std::string_view defaultValue);
// False when no profile key was set or the registry could not be written.
bool ProfileWriteInt(std::string_view section, std::string_view entry, int value);
bool ProfileWriteString(std::string_view section, std::string_view entry, std::string_view value);
