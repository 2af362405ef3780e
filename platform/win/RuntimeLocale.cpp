/*
 * Keeps one process-wide code page, set by SetRuntimeLocale, and answers byte-class and lower-case
 * queries from one of three 256-entry tables built at compile time and chosen by that code page.
 * Each class is its own bit, so one mask can test several classes at once. Lead-byte tests go to
 * the code page module instead of the tables.
 */
#include "platform/win/RuntimeLocale.h"

#include <array>
#include <cstring>

namespace {

// Bit flags: LocaleIsAlpha ORs kUpper, kLower and kOtherAlpha into one mask and asks whether any
// of them is set.
enum CharClass : unsigned char { kUpper = 1, kLower = 2, kOtherAlpha = 4, kDigit = 8, kPunct = 16 };

struct LocaleTable {
  std::array<unsigned char, 256> classes{};
  std::array<unsigned char, 256> lower{};
};

// Both ends are inclusive. Each byte's class is overwritten, not ORed, so a later call replaces
// what an earlier one set.
constexpr void MarkRange(LocaleTable& table, int first, int last, unsigned char cls) {
  for (int b = first; b <= last; ++b) table.classes[b] = cls;
}

// All graphic ASCII is marked punctuation first, and the digits and letters then overwrite it, so
// this order is required. Lower-casing starts as the identity map and changes only A-Z, e.g. 'A'
// (0x41) becomes 0x61.
constexpr LocaleTable AsciiTable() {
  LocaleTable table;
  for (int b = 0; b < 256; ++b) table.lower[b] = static_cast<unsigned char>(b);
  MarkRange(table, 0x21, 0x7E, kPunct);
  MarkRange(table, '0', '9', kDigit);
  MarkRange(table, 'A', 'Z', kUpper);
  MarkRange(table, 'a', 'z', kLower);
  for (int b = 'A'; b <= 'Z'; ++b) table.lower[b] = static_cast<unsigned char>(b + 0x20);
  return table;
}

// Windows-1252: the Latin-1 letters plus the letters of 0x80-0x9F; every other defined graphic
// character is punctuation, the no-break space and the undefined bytes are in no class.
constexpr LocaleTable WesternTable() {
  // The ranges below overwrite one another in turn: 0xC0-0xFF become upper and lower, then single
  // bytes are reset, such as 0xD7 and 0xF7 back to punctuation.
  LocaleTable table = AsciiTable();
  for (int b : {0x80, 0x82, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8B, 0x91, 0x92, 0x93, 0x94, 0x95,
                0x96, 0x97, 0x98, 0x99, 0x9B}) {
    table.classes[b] = kPunct;
  }
  MarkRange(table, 0xA1, 0xBF, kPunct);
  MarkRange(table, 0xC0, 0xDE, kUpper);
  MarkRange(table, 0xDF, 0xFF, kLower);
  for (int b : {0x8A, 0x8C, 0x8E, 0x9F}) table.classes[b] = kUpper;
  for (int b : {0x83, 0x9A, 0x9C, 0x9E, 0xB5}) table.classes[b] = kLower;
  for (int b : {0xAA, 0xBA}) table.classes[b] = kOtherAlpha;
  table.classes[0xD7] = kPunct;
  table.classes[0xF7] = kPunct;
  // 0xD7 is skipped because it is no letter, so it keeps mapping to itself. For example, 0xC0 maps
  // to 0xE0.
  for (int b = 0xC0; b <= 0xDE; ++b) {
    if (b != 0xD7) table.lower[b] = static_cast<unsigned char>(b + 0x20);
  }
  // These upper-case bytes are not 0x20 below their lower forms, so each is mapped on its own.
  table.lower[0x8A] = 0x9A;
  table.lower[0x8C] = 0x9C;
  table.lower[0x8E] = 0x9E;
  table.lower[0x9F] = 0xFF;
  return table;
}

// Windows-932: ASCII, the half-width katakana as letters and their punctuation; lead and trail
// bytes are in no class, and only A-Z have lower-case forms.
constexpr LocaleTable JapaneseTable() {
  LocaleTable table = AsciiTable();
  MarkRange(table, 0xA1, 0xA5, kPunct);
  MarkRange(table, 0xA6, 0xDF, kOtherAlpha);
  return table;
}

constexpr LocaleTable kAsciiTable = AsciiTable();
constexpr LocaleTable kWesternTable = WesternTable();
constexpr LocaleTable kJapaneseTable = JapaneseTable();

// Zero stands for the "C" locale, which is also the locale at start, so queries use the ASCII
// table until a locale is set.
CodePage gLocaleCodePage = 0;

// Any code page other than the two with tables, including one taken from AnsiCodePage, falls back
// to the ASCII table.
const LocaleTable& CurrentTable() {
  switch (gLocaleCodePage) {
    case kCodePageWestern: return kWesternTable;
    case kCodePageJapanese: return kJapaneseTable;
    default: return kAsciiTable;
  }
}

bool Has(unsigned char byte, unsigned char classes) {
  return (CurrentTable().classes[byte] & classes) != 0;
}

}  // namespace

// An unknown name returns false before the stored code page is touched. With "",
// RuntimeLocaleCodePage reports the ANSI code page even when its classes come from the ASCII
// table.
bool SetRuntimeLocale(const char* name) {
  if (std::strcmp(name, "English_United States.1252") == 0) {
    gLocaleCodePage = kCodePageWestern;
  } else if (std::strcmp(name, "Japanese_Japan.932") == 0) {
    gLocaleCodePage = kCodePageJapanese;
  } else if (std::strcmp(name, "C") == 0) {
    gLocaleCodePage = 0;
  } else if (*name == '\0') {
    gLocaleCodePage = AnsiCodePage();
  } else {
    return false;
  }
  return true;
}

CodePage RuntimeLocaleCodePage() { return gLocaleCodePage; }

bool LocaleIsAlpha(unsigned char byte) { return Has(byte, kUpper | kLower | kOtherAlpha); }
bool LocaleIsUpper(unsigned char byte) { return Has(byte, kUpper); }
bool LocaleIsLower(unsigned char byte) { return Has(byte, kLower); }
bool LocaleIsDigit(unsigned char byte) { return Has(byte, kDigit); }
bool LocaleIsPunct(unsigned char byte) { return Has(byte, kPunct); }
// Bytes with no upper-case entry map to themselves.
unsigned char LocaleToLower(unsigned char byte) { return CurrentTable().lower[byte]; }

// This uses the stored code page directly, so it does not fall back to ASCII the way the class
// tables do.
bool LocaleIsLeadByte(unsigned char byte) { return IsCodePageLeadByte(gLocaleCodePage, byte); }
