// A module's resources: typed entries keyed by type, name and language. A module's own resources
// are compiled into it as a CResourceModule; a resource library named by path is read into one as
// data. Texts are UTF-8; loading a string converts it to the ANSI code page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using LanguageId = std::uint16_t;
constexpr LanguageId kLangEnglish = 1033;
constexpr LanguageId kLangJapanese = 1041;

// Standard resource types; any other type is named by its own text (such as "CMAPDATA").
inline constexpr std::string_view kResString = "#6";
inline constexpr std::string_view kResMenu = "#4";
inline constexpr std::string_view kResDialog = "#5";
inline constexpr std::string_view kResBitmap = "#2";
inline constexpr std::string_view kResIcon = "#3";
inline constexpr std::string_view kResData = "#10";
inline constexpr std::string_view kResVersion = "#16";

// A resource name or type given by number is written "#<number>"; names compare without letter
// case.
std::string ResourceId(unsigned id);

struct MenuTemplateItem {
  std::string text;  // empty for a separator
  unsigned id = 0;
  std::vector<MenuTemplateItem> popup;  // not empty: the item opens this submenu
  bool IsSeparator() const { return text.empty() && id == 0 && popup.empty(); }
};
using MenuTemplate = std::vector<MenuTemplateItem>;

struct DialogItemTemplate {
  std::string
      kind;  // "BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX", "SCROLLBAR", or a class name
  unsigned id = 0;
  std::string text;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  std::uint32_t style = 0;
  std::vector<std::string> initialItems;  // list and combo boxes
};

struct DialogTemplate {
  std::string caption;
  int x = 0, y = 0, width = 0, height = 0;
  std::uint32_t style = 0;
  std::string fontName;
  int fontSize = 0;
  std::vector<DialogItemTemplate> items;
};

// Fixed version numbers and the string values, keyed by their query path such as
// "\StringFileInfo\040904B0\FileVersion".
struct VersionBlock {
  std::uint16_t fileVersion[4] = {};
  std::uint16_t productVersion[4] = {};
  std::vector<std::pair<std::string, std::string>> strings;
};

using ResourceBytes = std::vector<std::uint8_t>;
using ResourceContent =
    std::variant<ResourceBytes, std::string, MenuTemplate, DialogTemplate, VersionBlock>;

struct ResourceEntry {
  std::string type;
  std::string name;
  LanguageId language;
  ResourceContent content;
};

class CResourceModule {
 public:
  void Add(std::string_view type, std::string_view name, LanguageId language,
           ResourceContent content);
  // The entry in the language asked, else in English, else in any language; null when none.
  const ResourceEntry* Find(std::string_view type, std::string_view name,
                            LanguageId language) const;
  const std::vector<ResourceEntry>& Entries() const { return entries_; }

 private:
  std::vector<ResourceEntry> entries_;
};

using ModuleHandle = const CResourceModule*;

// The language resources are loaded in: $VESK_LANGUAGE (1033 or 1041), else English.
LanguageId ResourceLanguage();
void SetResourceLanguage(LanguageId language);

// The loaders look in the current language. All answer null (or 0) for a null module.
const ResourceBytes* FindDataResource(ModuleHandle module, std::string_view type,
                                      std::string_view name);
const MenuTemplate* FindMenuResource(ModuleHandle module, unsigned id);
const DialogTemplate* FindDialogResource(ModuleHandle module, unsigned id);
const std::string* FindStringResource(ModuleHandle module, unsigned id);
// A resource text (UTF-8) in the ANSI code page, as windows built from resources show it.
std::string ResourceTextInAnsi(const std::string& text);
// Copies the string converted to the ANSI code page, cut to size - 1 bytes (never inside a
// double-byte character) and always terminated; answers its length, or 0 when there is no such
// string.
int LoadResourceString(ModuleHandle module, unsigned id, char* buffer, int size);
// A resource text used as a one-argument format: its first "%s" replaced, so the text itself never
// acts as a format.
std::string SubstituteFirst(std::string text, std::string_view value);
// A value of the version block, by its query path; null when there is none.
const std::string* QueryVersionString(ModuleHandle module, std::string_view path);
const VersionBlock* FindVersionBlock(ModuleHandle module);
