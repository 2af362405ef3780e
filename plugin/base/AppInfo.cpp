#include "plugin/base/AppInfo.h"

#include <cstring>

AppInfo gAppInfo = {};

int LoadAppInfo(ModuleHandle module, AppInfo* record) {
  constexpr std::size_t kResourceSize = 16 + sizeof(AppInfo);
  const ResourceBytes* resource = FindDataResource(module, kResData, "APPINFO");
  if (resource == nullptr || resource->size() < kResourceSize) {
    *record = AppInfo{};
    return 0;
  }
  std::memcpy(record, resource->data() + 16, sizeof(AppInfo));
  // The names built from these texts rely on each one ending within its field.
  for (char* field :
       {record->productName, record->versionText, record->companyName, record->companyFullName}) {
    field[31] = '\0';
  }
  return 1;
}
