// The platform version the system asks at init. A setting: $VESK_WINVER ("major.minor"), else 5.1;
// tests set it directly.
#pragma once

struct PlatformVersion {
  unsigned major;
  unsigned minor;
};

PlatformVersion GetPlatformVersion();
void SetPlatformVersion(PlatformVersion version);
