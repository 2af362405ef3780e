/*
 * Scans a TrueType name table's records in order for name ID 6 on a platform 1 Roman or platform 3
 * Unicode record, and decodes the first match as ASCII.
 */
#include "reader/PostScriptName.h"

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kRecordSize = 12;

// Big-endian, as TrueType tables are.
unsigned ReadUInt16(const std::uint8_t* bytes) { return bytes[0] << 8 | bytes[1]; }

std::string MacintoshName(const std::uint8_t* text, std::size_t length) {
  std::string name;
  for (std::size_t i = 0; i < length && text[i] != 0; ++i) name += static_cast<char>(text[i]);
  return name;
}

std::string WindowsName(const std::uint8_t* text, std::size_t length) {
  std::string name;
  for (std::size_t i = 0; i + 1 < length; i += 2) {
    unsigned unit = ReadUInt16(text + i);
    // Any unit outside 33..126 ends the name, so a space or a control character cuts it.
    if (unit < 33 || unit > 126) break;
    name += static_cast<char>(unit);
  }
  return name;
}

}  // namespace

std::string GetPostScriptName(const std::uint8_t* table, std::size_t size) {
  if (table == nullptr || size < kHeaderSize) return "";
  std::size_t count = ReadUInt16(table + 2);
  std::size_t storage = ReadUInt16(table + 4);
  // Every record must fit before any is read.
  if (kHeaderSize + count * kRecordSize > size) return "";
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* record = table + kHeaderSize + i * kRecordSize;
    unsigned platform = ReadUInt16(record);
    unsigned encoding = ReadUInt16(record + 2);
    unsigned language = ReadUInt16(record + 4);
    bool macintosh = platform == 1 && encoding == 0 && language == 0;
    bool windows = platform == 3 && encoding == 1;
    if (ReadUInt16(record + 6) != 6 || !(macintosh || windows)) continue;
    std::size_t length = ReadUInt16(record + 8);
    std::size_t offset = storage + ReadUInt16(record + 10);
    // Compared as length > size - offset so the sum cannot overflow; the first matching record
    // decides even when it is out of range.
    if (offset > size || length > size - offset) return "";
    return macintosh ? MacintoshName(table + offset, length) : WindowsName(table + offset, length);
  }
  return "";
}
