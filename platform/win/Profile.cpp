/*
 * Maps profile reads and writes onto registry values under HKCU, using the key
 * Software\company\product\section. Until SetProfileKey has run, reads answer their defaults and
 * writes answer false. Integers are stored as REG_DWORD, strings as REG_SZ.
 */
#include "platform/win/Profile.h"

#include <cstring>

#include "platform/win/Registry.h"

namespace {

std::string gProfileKey;  // empty until the application names itself

std::string SectionKey(std::string_view section) {
  return gProfileKey + "\\" + std::string(section);
}

}  // namespace

void SetProfileKey(std::string_view company, std::string_view product) {
  // Each call replaces the key. For example, "QRN", "Vesk" and the section "General" give
  // Software\QRN\Vesk\General.
  gProfileKey = "Software\\" + std::string(company) + "\\" + std::string(product);
}

int ProfileReadInt(std::string_view section, std::string_view entry, int defaultValue) {
  if (gProfileKey.empty()) return defaultValue;
  const auto value = ReadRegistryValue(RegistryRoot::CurrentUser, SectionKey(section), entry);
  // A value of another type, or a DWORD that is not 4 bytes, counts as absent and is not
  // converted.
  if (!value || value->type != kRegDword || value->data.size() != 4) return defaultValue;
  std::uint32_t n = 0;
  // Bytes are assembled little-endian: 01 00 00 00 gives 1, and FF FF FF FF gives -1 after the
  // cast.
  for (int i = 3; i >= 0; --i) n = n << 8 | value->data[i];
  return static_cast<int>(n);
}

std::string ProfileReadString(std::string_view section, std::string_view entry,
                              std::string_view defaultValue) {
  if (gProfileKey.empty()) return std::string(defaultValue);
  const auto value = ReadRegistryValue(RegistryRoot::CurrentUser, SectionKey(section), entry);
  if (!value || value->type != kRegString) return std::string(defaultValue);
  const char* text = reinterpret_cast<const char*>(value->data.data());
  // strnlen is bounded by the data size, so text without a terminating zero ends at the end of the
  // data.
  return std::string(text, strnlen(text, value->data.size()));
}

bool ProfileWriteInt(std::string_view section, std::string_view entry, int value) {
  // With no key set nothing is written; otherwise the answer is the registry write's own.
  return !gProfileKey.empty() &&
         WriteRegistryValue(RegistryRoot::CurrentUser, SectionKey(section), entry,
                            RegistryDword(static_cast<std::uint32_t>(value)));
}

bool ProfileWriteString(std::string_view section, std::string_view entry, std::string_view value) {
  return !gProfileKey.empty() && WriteRegistryValue(RegistryRoot::CurrentUser, SectionKey(section),
                                                    entry, RegistryString(value));
}
