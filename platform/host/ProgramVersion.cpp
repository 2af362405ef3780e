/*
 * Builds the version line from the app-info record loaded from this build's resource module.
 */
#include "platform/host/ProgramVersion.h"

#include "plugin/base/AppInfo.h"
#include "resources/VeskResources.h"

std::string ProgramVersion(const char* program) {
  AppInfo info{};
  LoadAppInfo(VeskModule(), &info);
  return std::string(program) + " (" + info.productName + ") " + info.versionText;
}
