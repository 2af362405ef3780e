/*
 * Keeps a module's resources as a flat list searched in order by case-insensitive type and name,
 * with a language fallback. Typed finders all go through FindContent in the process-wide current
 * language. UTF-8 texts reach the ANSI code page one UTF-16 unit at a time, and LoadResourceString
 * then copies one into a caller's buffer without splitting a double-byte character.
 */
#include "platform/win/ResourceModule.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/win/CodePage.h"

namespace {

std::optional<LanguageId> gLanguage;

// Only a to z fold, so bytes of UTF-8 or of other code pages compare exactly.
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
  // An entry with the right type and name but a different content kind answers null, as get_if
  // does on a mismatch.
  return entry != nullptr ? std::get_if<T>(&entry->content) : nullptr;
}

// Resource texts are UTF-8 (checked by the resource tests); the system reads them in the ANSI code
// page, with its best fit and its default character for what the code page lacks.
std::u16string Utf16FromUtf8(const std::string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte alone sets the length, and only the low six bits of each following byte are
    // taken. For example, é is C3 A9: 0xC3 & 0x1F = 0x03, then 0x03 << 6 | 0x29 = 0xE9. A sequence
    // cut off at the end of the text uses just the bytes present.
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < text.size(); ++k) code = code << 6 | (text[i + k] & 0x3F);
    i += length;
    // Above 0xFFFF a surrogate pair is made: U+1F600 leaves 0xF600, and 0xF600 >> 10 = 0x3D and
    // 0xF600 & 0x3FF = 0x200 give D83D DE00.
    if (code >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
  }
  return out;
}

std::string ToAnsi(const std::string& text) {
  const CodePage codePage = AnsiCodePage();
  std::string out;
  char bytes[kMaxCodePageBytes];
  for (char16_t unit : Utf16FromUtf8(text))
    out.append(bytes, WideUnitToCodePage(codePage, unit, bytes, nullptr));
  return out;
}

}  // namespace

std::string ResourceTextInAnsi(const std::string& text) { return ToAnsi(text); }

std::string ResourceId(unsigned id) { return "#" + std::to_string(id); }

void CResourceModule::Add(std::string_view type, std::string_view name, LanguageId language,
                          ResourceContent content) {
  entries_.push_back({std::string(type), std::string(name), language, std::move(content)});
}

const ResourceEntry* CResourceModule::Find(std::string_view type, std::string_view name,
                                           LanguageId language) const {
  const ResourceEntry* english = nullptr;
  const ResourceEntry* any = nullptr;
  for (const ResourceEntry& entry : entries_) {
    if (!SameName(entry.type, type) || !SameName(entry.name, name)) continue;
    // An exact language match wins at once; otherwise the first English match in Add order is
    // used, then the first match in any language.
    if (entry.language == language) return &entry;
    if (entry.language == kLangEnglish && english == nullptr) english = &entry;
    if (any == nullptr) any = &entry;
  }
  return english != nullptr ? english : any;
}

LanguageId ResourceLanguage() {
  if (!gLanguage) {
    const char* text = std::getenv("VESK_LANGUAGE");
    // Only 1041 selects Japanese; an unset variable, any other number, or text that is not a
    // number gives English.
    gLanguage =
        (text != nullptr && std::atoi(text) == kLangJapanese) ? kLangJapanese : kLangEnglish;
  }
  return *gLanguage;
}

void SetResourceLanguage(LanguageId language) { gLanguage = language; }

const ResourceBytes* FindDataResource(ModuleHandle module, std::string_view type,
                                      std::string_view name) {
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

std::string SubstituteFirst(std::string text, std::string_view value) {
  // Only the first "%s" is replaced, and the inserted value is not scanned again.
  if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

int LoadResourceString(ModuleHandle module, unsigned id, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = '\0';
  const std::string* text = FindStringResource(module, id);
  if (text == nullptr) return 0;
  const std::string ansi = ToAnsi(*text);
  // Cut before a double-byte character that would not fit whole.
  const CodePage codePage = AnsiCodePage();
  // room leaves a byte for the terminator, so a size of 5 holds 4 bytes of text.
  const std::size_t room = static_cast<std::size_t>(size - 1);
  std::size_t length = 0;
  while (length < ansi.size()) {
    const std::size_t step =
        IsCodePageLeadByte(codePage, static_cast<unsigned char>(ansi[length])) ? 2 : 1;
    // For example, with room 4 and the text "ab", a double-byte character, then "c", length goes
    // 1, 2, 4, and "c" would make 5, so 4 bytes are copied. A lead byte at the very end of the
    // text is dropped as well.
    if (length + step > room || length + step > ansi.size()) break;
    length += step;
  }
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
  // The first string whose path matches without letter case answers.
  for (const auto& [key, value] : block->strings) {
    if (SameName(key, path)) return &value;
  }
  return nullptr;
}
