/*
 * Builds the module holding every resource group once and returns its address; it also stores the
 * bilingual string tables for the group files.
 */
#include "resources/VeskResources.h"

ModuleHandle VeskModule() {
  // A function-local static, so the lambda runs only on the first call, with thread-safe
  // initialization; every call returns the same address.
  static const CResourceModule module = [] {
    CResourceModule m;
    AddMessageStrings(m);
    AddBranding(m);
    AddToolbarBitmaps(m);
    AddVersionBlock(m);
    AddExtractAllDialogs(m);
    AddCommandMenus(m);
    AddOutputFormatNames(m);
    AddZonePropertiesDialog(m);
    AddHelpTips(m);
    AddAboutDialogs(m);
    AddZoneWords(m);
    AddFontMapDialogs(m);
    AddPreferenceDialogs(m);
    return m;
  }();
  return &module;
}

// Each text is added twice under its id, English before Japanese.
void AddStrings(CResourceModule& module, std::span<const BilingualText> texts) {
  for (const BilingualText& text : texts) {
    module.Add(kResString, ResourceId(text.id), kLangEnglish, std::string(text.english));
    module.Add(kResString, ResourceId(text.id), kLangJapanese, std::string(text.japanese));
  }
}
