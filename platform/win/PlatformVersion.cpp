/*
 * Caches the platform version on the first request, taking it from the environment or defaulting
 * to 5.1; SetPlatformVersion overwrites the cache.
 */
#include "platform/win/PlatformVersion.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

std::optional<PlatformVersion> gVersion;

PlatformVersion FromEnvironment() {
  PlatformVersion version{5, 1};
  if (const char* text = std::getenv("VESK_WINVER")) {
    unsigned major = 0, minor = 0;
    // A major number alone, such as "6", gives 6.0; text without a leading number keeps 5.1.
    if (std::sscanf(text, "%u.%u", &major, &minor) >= 1) version = {major, minor};
  }
  return version;
}

}  // namespace

PlatformVersion GetPlatformVersion() {
  if (!gVersion) gVersion = FromEnvironment();
  return *gVersion;
}

void SetPlatformVersion(PlatformVersion version) { gVersion = version; }
