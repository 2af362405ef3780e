/*
 * Converts a run's UTF-16 text to bytes by calling CWideString::ToBytes with a substitution table
 * chosen by the mode. The Western code page gets the ligature table and the Japanese one the blank
 * and vertical-form table; any other mode gets no table. Conversion takes at most two passes. The
 * second runs only when the first reports needing more room than was given.
 */
#include "filters/CharSubstitutions.h"

#include <iterator>

#include "platform/win/CodePage.h"

namespace {

// Each entry holds the UTF-16 unit, its replacement bytes and their count; U+FB03 becomes the 3
// bytes "ffi".
const CharSubstitution kLigatures[] = {
    {0xFB00, "ff", 2}, {0xFB03, "ffi", 3}, {0xFB04, "ffl", 3}, {0xFB01, "fi", 2}, {0xFB02, "fl", 2},
};

// Blanks of every width, and the vertical presentation forms as their horizontal characters.
const CharSubstitution kJapaneseForms[] = {
    {0x00A0, " ", 1},        {0x2002, " ", 1},        {0x2003, " ", 1},
    {0x2004, " ", 1},        {0x2005, " ", 1},        {0x2006, " ", 1},
    {0x2007, " ", 1},        {0x2008, " ", 1},        {0x2009, " ", 1},
    {0x200A, " ", 1},        {0xFE30, "\x81\x64", 2}, {0xFE31, "\x81\x5C", 2},
    {0xFE32, "\x81\x5D", 2}, {0xFE33, "_", 1},        {0xFE34, "_", 1},
    {0xFE35, "(", 1},        {0xFE36, ")", 1},        {0xFE37, "{", 1},
    {0xFE38, "}", 1},        {0xFE39, "\x81\x6B", 2}, {0xFE3A, "\x81\x6C", 2},
    {0xFE3B, "\x81\x79", 2}, {0xFE3C, "\x81\x7A", 2}, {0xFE3D, "\x81\x73", 2},
    {0xFE3E, "\x81\x74", 2}, {0xFE3F, "\x81\x71", 2}, {0xFE40, "\x81\x72", 2},
    {0xFE41, "\x81\x75", 2}, {0xFE42, "\x81\x76", 2}, {0xFE43, "\x81\x77", 2},
    {0xFE44, "\x81\x78", 2},
};

}  // namespace

std::string ConvertRunText(const WCHAR* text, int mode) {
  const CharSubstitution* table = nullptr;
  int count = 0;
  // Any mode other than these two converts with a null table and a count of 0.
  if (mode == static_cast<int>(kCodePageWestern)) {
    table = kLigatures;
    count = std::size(kLigatures);
  } else if (mode == static_cast<int>(kCodePageJapanese)) {
    table = kJapaneseForms;
    count = std::size(kJapaneseForms);
  }
  const CWideString units(text);
  // Room for two bytes a unit covers nearly every text; ToBytes answers the length it needs when
  // not.
  std::string bytes(static_cast<size_t>(units.GetLength()) * 2, '\0');
  int n = units.ToBytes(mode, bytes.data(), static_cast<int>(bytes.size()), table, count, ' ');
  // A 10-unit run first gets 20 bytes; if ToBytes answers 25, the second pass converts into
  // exactly 25.
  if (static_cast<size_t>(n) > bytes.size()) {
    bytes.assign(static_cast<size_t>(n), '\0');
    n = units.ToBytes(mode, bytes.data(), n, table, count, ' ');
  }
  bytes.resize(static_cast<size_t>(n));
  return bytes;
}
