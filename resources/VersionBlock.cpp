/*
 * Builds the version resource, made of two version numbers and a list of named strings, and stores
 * the same block under id 1 for English and Japanese.
 */
#include "resources/VeskResources.h"

void AddVersionBlock(CResourceModule& module) {
  VersionBlock block{{1, 0, 0, 0}, {1, 0, 0, 0}, {}};
  // Prefix of every string key: CompanyName becomes this path followed by the key name.
  const char* kTable = "\\StringFileInfo\\040904B0\\";
  const std::pair<const char*, const char*> values[] = {
      {"CompanyName", "QRN Softworks"}, {"FileDescription", "Vesk zone extraction plug-in"},
      {"FileVersion", "1.0.0"},         {"InternalName", "Vesk"},
      {"OriginalFilename", "Vesk.api"}, {"ProductName", "Vesk"},
      {"ProductVersion", "1.0.0"},
  };
  for (const auto& [key, value] : values)
    block.strings.emplace_back(std::string(kTable) + key, value);
  for (LanguageId language : {kLangEnglish, kLangJapanese})
    module.Add(kResVersion, ResourceId(1), language, block);
}
