// Menu 131, mirrored into the host's "Extensions" menu, and the texts of the host menu items and
// toolbar buttons. The item strings (32771, 32772, 32775) name the mirrored items and are never
// translated.
#include "resources/VeskResources.h"

namespace {

constexpr BilingualText kTexts[] = {
    {32771, "CopyZone", "CopyZone"},
    {32772, "SaveZone", "SaveZone"},
    {32775, "ExtractAllZones", "ExtractAllZones"},
    {32801, "%s Zoning Tool", "%s ゾーン ツール"},
    {32802, "%s Extract Zone to Clipboard", "%s ゾーンをクリップボードに抽出"},
    {32803, "%s Extract Zone to File", "%s ゾーンをファイルに抽出"},
    {32900, "%s Zone", "%s ゾーン"},
    {32901, "%s Online Guide", "%s オンライン ガイド"},
    {32902, "%s...", "%s の設定..."},
    {32903, "%s...", "%s について..."},
    {32921, "%s Preferences", "%s 環境設定"},
};

MenuTemplate ZoneMenu(const char* copy, const char* save, const char* extractAll) {
  MenuTemplateItem popup{"PI", 0, {}};
  popup.popup = {{copy, 32771, {}}, {save, 32772, {}}, {}, {extractAll, 32775, {}}, {}};
  return {popup};
}

}  // namespace

void AddCommandMenus(CResourceModule& module) {
  AddStrings(module, kTexts);
  module.Add(
      kResMenu, ResourceId(131), kLangEnglish,
      ZoneMenu("&Copy Zone to Clipboard", "&Extract Zone to File...", "Extract &All Zones..."));
  module.Add(kResMenu, ResourceId(131), kLangJapanese,
             ZoneMenu("ゾーンをクリップボードにコピー(&C)", "ゾーンをファイルに抽出(&E)...",
                      "すべてのゾーンを抽出(&A)..."));
}
