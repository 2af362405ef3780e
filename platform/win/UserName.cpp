/*
 * Names a user by login name and number using getpwuid_r. It falls back to the number alone when
 * the lookup fails or finds no entry.
 */
#include "platform/win/UserName.h"

#include <pwd.h>

#include <vector>

std::string UserDescription(uid_t uid) {
  const std::string number = "uid " + std::to_string(uid);
  passwd entry{};
  passwd* found = nullptr;
  // A fixed 16 KiB buffer is used; an entry too large for it makes the lookup fail, and only the
  // number is returned.
  std::vector<char> buffer(16384);
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return number;
  return std::string(entry.pw_name) + " (" + number + ")";
}
