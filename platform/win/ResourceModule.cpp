#include "platform/win/ResourceModule.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

std::optional<LanguageId> gLanguage;

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

template <class T>
const T* FindContent(ModuleHandle module, std::string_view type, std::string_view name) {
  if (module == nullptr) return nullptr;
  const ResourceEntry* entry = module->Find(type, name, ResourceLanguage());
  return entry != nullptr ? std::get_if<T>(&entry->content) : nullptr;
}

// Resource texts are UTF-8; the system reads them in the ANSI code page ($VESK_ACP, else 1252).
// A character the code page lacks becomes '?'.
std::string ToAnsi(const std::string& text) {
  const char* acp = std::getenv("VESK_ACP");
  const std::string codePage = "CP" + std::string(acp != nullptr && *acp != '\0' ? acp : "1252");
  iconv_t cd = iconv_open(codePage.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return text;
  std::string out;
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char buffer[256];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, outPtr);
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out += '?';
      do {  // skip the rest of the character
        ++in;
        --inLeft;
      } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string ResourceTextInAnsi(const std::string& text) { return ToAnsi(text); }

std::string ResourceId(unsigned id) { return "#" + std::to_string(id); }

void CResourceModule::Add(std::string_view type, std::string_view name, LanguageId language,
                          ResourceContent content) {
  entries_.push_back({std::string(type), std::string(name), language, std::move(content)});
}

const ResourceEntry* CResourceModule::Find(std::string_view type, std::string_view name, LanguageId language) const {
  const ResourceEntry* english = nullptr;
  const ResourceEntry* any = nullptr;
  for (const ResourceEntry& entry : entries_) {
    if (!SameName(entry.type, type) || !SameName(entry.name, name)) continue;
    if (entry.language == language) return &entry;
    if (entry.language == kLangEnglish && english == nullptr) english = &entry;
    if (any == nullptr) any = &entry;
  }
  return english != nullptr ? english : any;
}

LanguageId ResourceLanguage() {
  if (!gLanguage) {
    const char* text = std::getenv("VESK_LANGUAGE");
    gLanguage = (text != nullptr && std::atoi(text) == kLangJapanese) ? kLangJapanese : kLangEnglish;
  }
  return *gLanguage;
}

void SetResourceLanguage(LanguageId language) { gLanguage = language; }

const ResourceBytes* FindDataResource(ModuleHandle module, std::string_view type, std::string_view name) {
  return FindContent<ResourceBytes>(module, type, name);
}

const MenuTemplate* FindMenuResource(ModuleHandle module, unsigned id) {
  return FindContent<MenuTemplate>(module, kResMenu, ResourceId(id));
}

const DialogTemplate* FindDialogResource(ModuleHandle module, unsigned id) {
  return FindContent<DialogTemplate>(module, kResDialog, ResourceId(id));
}

const std::string* FindStringResource(ModuleHandle module, unsigned id) {
  return FindContent<std::string>(module, kResString, ResourceId(id));
}

int LoadResourceString(ModuleHandle module, unsigned id, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = '\0';
  const std::string* text = FindStringResource(module, id);
  if (text == nullptr) return 0;
  const std::string ansi = ToAnsi(*text);
  const std::size_t length = std::min(ansi.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, ansi.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

const VersionBlock* FindVersionBlock(ModuleHandle module) {
  return FindContent<VersionBlock>(module, kResVersion, ResourceId(1));
}

const std::string* QueryVersionString(ModuleHandle module, std::string_view path) {
  const VersionBlock* block = FindVersionBlock(module);
  if (block == nullptr) return nullptr;
  for (const auto& [key, value] : block->strings) {
    if (SameName(key, path)) return &value;
  }
  return nullptr;
}
