/*
 * Reads numeric glyph names such as "G65", "MT041" or "C4A", decides which radix their digits use,
 * and parses them into codes; it also reads Type3 letter-plus-digits names and looks a name up in
 * the five built-in encoding tables. GlyphNumberStart gives the offset that GlyphNumberRadix and
 * ParseGlyphNumber read from. DetectGlyphNumberRadix scans a Differences array and takes the radix
 * of the first numeric name that settles it.
 */
#include "reader/GlyphNumbers.h"

#include <cctype>
#include <cstring>

#include "platform/hostapi/HostFrame.h"
#include "reader/GlyphNames.h"

namespace {

int DigitValue(char c) {
  // Upper-casing first lets "4a" and "4A" both give digit 10.
  const int upper = std::toupper(static_cast<unsigned char>(c));
  if (upper >= '0' && upper <= '9') return upper - '0';
  if (upper >= 'A' && upper <= 'F') return upper - 'A' + 10;
  return -1;
}

}  // namespace

int GlyphNumberStart(const char* name) {
  const std::size_t length = std::strlen(name);
  // Both forms allow 1 to 4 characters after the prefix: G and C names are 2 to 5 long, MT names 3
  // to 6.
  if ((name[0] == 'G' || name[0] == 'C') && length >= 2 && length <= 5) return 1;
  if (std::strncmp(name, "MT", 2) == 0 && length >= 3 && length <= 6) return 2;
  return 0;
}

int GlyphNumberRadix(const char* text) {
  if (text == nullptr) return -1;
  bool hex = false;
  int value = 0;
  const std::size_t length = std::strlen(text);
  for (const char* p = text; *p != '\0'; ++p) {
    const int digit = DigitValue(*p);
    if (digit < 0) return -1;
    hex = hex || digit >= 10;
    // The value stops growing once it passes 255, so a long string cannot overflow; any digit
    // above 9 marks the suffix as hex.
    if (value <= 255) value = value * 10 + digit;
  }
  if (hex) return 16;
  if (value > 255) return -1;
  // "41" gives 0, since it could be either radix; "065" gives 10; "300" gives -1, being over 255;
  // "4A" gives 16.
  return length <= 2 ? 0 : 10;
}

int ParseGlyphNumber(const char* name, int start, int radix) {
  if (name == nullptr || *name == '\0') return -1;
  int number = 0;
  for (const char* p = name + start; *p != '\0'; ++p) {
    const int digit = DigitValue(*p);
    if (digit < 0 || digit >= radix) return -1;
    number = number * radix + digit;
    // Stopping above 0xFFFF keeps the code within 16 bits and the int from overflowing.
    if (number > 0xFFFF) return -1;
  }
  return number;
}

int Type3GlyphNumber(const char* name) {
  const std::size_t length = std::strlen(name);
  // OR with 0x20 makes 'A' and 'a' alike for the range check; bytes that are not letters land
  // outside a..z.
  const char letter = static_cast<char>(name[0] | 0x20);  // ASCII lower case
  if (length < 2 || length > 4 || letter < 'a' || letter > 'z') return -1;
  int number = 0;
  for (const char* p = name + 1; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return -1;
    number = number * 10 + (*p - '0');
  }
  return number <= 255 ? number : -1;
}

int DetectGlyphNumberRadix(CosValue differences) {
  int radix = 0;
  // The early return inside the lambda leaves only the lambda; radix keeps the verdict found so
  // far, or 0 when there is none.
  RunGuarded([&] {
    if (CallHost<cosobj::Type>(differences) != kCosArray) return;
    const std::int32_t length = CallHost<cosobj::ArrayLength>(differences);
    for (std::int32_t i = 0; i < length; ++i) {
      CosValue item = CallHost<cosobj::ArrayGet>(differences, i);
      if (CallHost<cosobj::Type>(item) != kCosName) continue;
      const char* name = CallHost<base::StringFromAtom>(CallHost<cosobj::NameValue>(item));
      const int start = GlyphNumberStart(name);
      // Names that are not numeric, and suffixes that come out 0 or -1, let the scan go on; the
      // first 10 or 16 ends it.
      const int verdict = start > 0 ? GlyphNumberRadix(name + start) : -1;
      if (verdict > 0) {
        radix = verdict;
        return;
      }
    }
  });
  return radix;
}

int FindGlyphName(const char* name, const char* const table[256]) {
  for (int code = 0; code < 256; ++code) {
    if (std::strcmp(table[code], name) == 0) return code;
  }
  return -1;
}

int FindBuiltInEncoding(const char* name) {
  const char* const* tables[] = {gStandardEncoding, gWinAnsiEncoding, gMacRomanEncoding,
                                 gSymbolEncoding, gZapfDingbatsEncoding};
  // The order sets precedence: a name held by both Standard and WinAnsi gives 0.
  for (int i = 0; i < 5; ++i) {
    if (FindGlyphName(name, tables[i]) >= 0) return i;
  }
  return -1;
}
