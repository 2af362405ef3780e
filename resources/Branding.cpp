// The branding record "APPINFO": 160 bytes, 32-byte zero-padded texts from byte 32 on.
#include <cstring>

#include "resources/VeskResources.h"

namespace {

ResourceBytes BrandingRecord() {
  ResourceBytes record(160, 0);
  const char* fields[] = {"Vesk", "1.0.0", "QRN", "QRN Softworks"};
  for (int i = 0; i < 4; ++i)
    std::memcpy(record.data() + 32 + 32 * i, fields[i], std::strlen(fields[i]));
  return record;
}

}  // namespace

void AddBranding(CResourceModule& module) {
  for (LanguageId language : {kLangEnglish, kLangJapanese})
    module.Add(kResData, "APPINFO", language, BrandingRecord());
}
