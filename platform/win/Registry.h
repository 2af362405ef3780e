// The registry stand-in: HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE trees kept in one text file
// ($VESK_REGISTRY, else $XDG_CONFIG_HOME/vesk/registry, else ~/.config/vesk/registry). Every call
// reads the file; every change rewrites it atomically, following a final link to the file it names
// and refusing a file this process may not write, as fopen would. Only the file's first 16 MiB are
// read, and none is written past them: a change to a longer file, or one that would take the file
// past them, keeps it whole as NAME.oversized beside it and writes the values within its first
// 15 MiB, with the change, in its place, saying so on stderr; while an earlier file holds that
// name, the values within the first 15 MiB are written all the same, and stderr says so. Key and
// value names compare without letter case, as the platform's do; key paths use '\'.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class RegistryRoot { CurrentUser, LocalMachine };

// Value types, numbered as the platform numbers them.
constexpr std::uint32_t kRegString = 1;  // text with its terminating zero
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;  // 4 bytes, little-endian

struct RegistryValue {
  std::uint32_t type = kRegBinary;
  std::vector<std::uint8_t> data;
};

RegistryValue RegistryString(std::string_view text);
RegistryValue RegistryDword(std::uint32_t value);

std::string RegistryFilePath();
// Why the registry file cannot be used, such as "/home/me/reg: the registry is a FIFO, not a
// regular file"; empty when it is a regular file or none is there yet. Its final links are
// followed, as the writes follow them. Such a file is never read (reading a FIFO would wait for a
// writer): it reads as empty.
std::string RegistryFileProblem();

bool RegistryKeyExists(RegistryRoot root, std::string_view key);
std::optional<RegistryValue> ReadRegistryValue(RegistryRoot root, std::string_view key,
                                               std::string_view name);
// Creates the key as needed; false when the file could not be written.
bool WriteRegistryValue(RegistryRoot root, std::string_view key, std::string_view name,
                        const RegistryValue& value);
// Why the first write of the file that failed since the last call failed, in the system's words
// ("File too large", "the file is read-only"), or as RegistryFileProblem names a file that is not
// regular, and forgets it; empty when none failed. Writers that ignore a failure (the plug-in
// saving its preferences) leave it here for the program to report.
std::string TakeRegistryWriteFailure();
