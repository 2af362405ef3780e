/*
 * Implements CWideString over pooled UTF-16 units. Narrow input is widened byte by byte to the
 * unit of the same value, with no code page involved. Every method that changes the text ends by
 * freeing the cached narrow and escaped forms, so they never outlive the text they came from.
 * ToBytes is the one conversion out: to code pages, Symbol or Dingbats codes or low bytes, with a
 * substitution table checked first through a bit-mask pre-filter.
 */
#include "model/WideString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/SymbolCodes.h"
#include "platform/win/CodePage.h"
#include "platform/win/RuntimeLocale.h"

namespace {

// Example: byte 0xE9 becomes unit 0x00E9. A null pointer gives empty text.
WideUnits Widen(const char* bytes) {
  if (bytes == nullptr) return {};
  const std::size_t n = std::strlen(bytes);
  WideUnits text(n, u'\0');
  for (std::size_t i = 0; i < n; ++i)
    text[i] = static_cast<WCHAR>(static_cast<unsigned char>(bytes[i]));
  return text;
}

WideUnits CountedUnits(const WCHAR* units, int n) {
  WideUnits text;
  // Stops at n units or at the first 0 unit, whichever comes first, so the text never holds a 0
  // unit. A null pointer gives empty text.
  for (int i = 0; units != nullptr && i < n && units[i] != 0; ++i) text += units[i];
  return text;
}

// The substitution pre-filter: per low byte, one bit for bits 8-11 of the unit and one for bits
// 12-15.
struct SubstitutionFilter {
  unsigned masks[256] = {};

  // Example: for unit 0x263A the low byte 0x3A picks the mask; bits 8-11 are 6, giving bit 6, and
  // bits 12-15 are 2, giving bit 18.
  static unsigned Bits(WCHAR unit) { return 1u << ((unit >> 8) & 0xF) | 1u << (16 + (unit >> 12)); }

  SubstitutionFilter(const CharSubstitution* table, int count) {
    for (int i = 0; i < count; ++i) masks[table[i].unit & 0xFF] |= Bits(table[i].unit);
  }
  // Every unit in the table has both its bits set, so a unit in the table is never missed. Entries
  // sharing a low byte can mix their bits into a false hit, which FindSubstitution then settles.
  bool MayHold(WCHAR unit) const { return (masks[unit & 0xFF] & Bits(unit)) == Bits(unit); }
};

const CharSubstitution* FindSubstitution(const CharSubstitution* table, int count, WCHAR unit) {
  for (int i = 0; i < count; ++i) {
    // Linear scan: when a table lists a unit twice, the first entry wins.
    if (table[i].unit == unit) return &table[i];
  }
  return nullptr;
}

// Converts one unit: a mode's single byte, or the code page's bytes with the default byte (a blank
// when the code page cannot be converted to and no default byte is given).
int UnitToBytes(int mode, WCHAR unit, char defaultByte, char* bytes) {
  switch (mode) {
    case kToSymbolCodes: bytes[0] = static_cast<char>(UnicodeToSymbol(unit)); return 1;
    case kToDingbatsCodes: bytes[0] = static_cast<char>(UnicodeToDingbats(unit)); return 1;
    case kToLowBytes: bytes[0] = static_cast<char>(unit & 0xFF); return 1;
  }
  // The default byte is passed only when non-zero, so 0 means no default.
  int n = WideUnitToCodePage(static_cast<CodePage>(mode), unit, bytes,
                             defaultByte != 0 ? &defaultByte : nullptr);
  if (n > 0) return n;
  // A converter answer of 0 or less still yields one byte: the default, or a blank.
  bytes[0] = defaultByte != 0 ? defaultByte : ' ';
  return 1;
}

}  // namespace

// A zero byte gives empty text, since the text may hold no 0 unit. A negative count also gives
// empty text.
CWideString::CWideString(char byte, int count)
    : text_(byte != 0 ? static_cast<size_t>(std::max(count, 0)) : 0,
            static_cast<WCHAR>(static_cast<unsigned char>(byte))) {}

CWideString::CWideString(const char* bytes) : text_(Widen(bytes)) {}

CWideString::CWideString(const WCHAR* units, int n) : text_(CountedUnits(units, n)) {}

CWideString::CWideString(const WCHAR* units) : text_(units != nullptr ? units : u"") {}

CWideString& CWideString::operator=(const CWideString& other) {
  // Self-assignment skips only the copy; the caches are dropped either way.
  if (this != &other) text_ = other.text_;
  FreeCaches();
  return *this;
}

CWideString& CWideString::operator=(const char* bytes) {
  text_ = Widen(bytes);
  FreeCaches();
  return *this;
}

CWideString& CWideString::operator=(const WCHAR* units) {
  text_.assign(units != nullptr ? units : u"");
  FreeCaches();
  return *this;
}

void CWideString::Empty() {
  text_.clear();
  FreeCaches();
}

void CWideString::FreeCaches() { caches_.reset(); }

CWideString::Caches& CWideString::CachesMade() const {
  // Callable from const getters because caches_ is mutable; the holder is allocated only on first
  // request.
  if (caches_ == nullptr) caches_ = std::make_unique<Caches>();
  return *caches_;
}

WCHAR CWideString::GetAt(int index) const {
  return index >= 0 && index < GetLength() ? text_[index] : 0;
}

void CWideString::SetAt(int index, WCHAR unit) {
  if (index < 0 || index >= GetLength()) return;
  if (unit == 0) {
    // Storing 0 cuts the text at index instead of embedding a 0 unit: SetAt(2, 0) on "abcd" leaves
    // "ab".
    text_.resize(index);
  } else {
    text_[index] = unit;
  }
  FreeCaches();
}

const char* CWideString::GetNarrowString() const {
  std::optional<std::string>& narrow = CachesMade().narrow;
  if (!narrow) {
    narrow.emplace();
    // Only each unit's low byte is kept, so unit 0x0141 becomes byte 0x41.
    for (WCHAR unit : text_) *narrow += static_cast<char>(unit & 0xFF);
  }
  return narrow->c_str();
}

const char* CWideString::GetEscapedString() const {
  std::optional<std::string>& escaped = CachesMade().escaped;
  if (!escaped) {
    escaped.emplace();
    for (WCHAR unit : text_) {
      char escape[8];
      // A unit never needs more than four hex digits, so backslash, digits and terminator fit in 6
      // of the 8 bytes.
      std::snprintf(escape, sizeof escape, "\\%04x", static_cast<unsigned>(unit));
      *escaped += escape;
    }
  }
  return escaped->c_str();
}

// Compares against the widened bytes, so only text whose units are all below 256 can be equal.
bool CWideString::operator==(const char* bytes) const { return text_ == Widen(bytes); }

bool CWideString::operator!=(const WCHAR* units) const {
  return text_ != (units != nullptr ? units : u"");
}

CWideString CWideString::operator+(const CWideString& other) const {
  return CWideString(text_ + other.text_);
}

CWideString CWideString::operator+(const char* bytes) const {
  return CWideString(text_ + Widen(bytes));
}

CWideString& CWideString::operator+=(const CWideString& other) {
  text_ += other.text_;
  FreeCaches();
  return *this;
}

CWideString& CWideString::operator+=(const char* bytes) {
  text_ += Widen(bytes);
  FreeCaches();
  return *this;
}

CWideString& CWideString::operator+=(char byte) {
  return *this += static_cast<WCHAR>(static_cast<unsigned char>(byte));
}

CWideString& CWideString::operator+=(WCHAR unit) {
  // A 0 unit is not appended, keeping the text free of 0 units, though the caches are still freed.
  if (unit != 0) text_ += unit;
  FreeCaches();
  return *this;
}

CWideString CWideString::Mid(int first, int count) const {
  // Both bounds are clamped, so out-of-range arguments give a shorter or empty result: Mid(3, 10)
  // on 5 units gives the last 2.
  first = std::clamp(first, 0, GetLength());
  count = std::clamp(count, 0, GetLength() - first);
  return CWideString(text_.substr(first, count));
}

// Passing the full length as the count relies on the clamp in the two-argument Mid.
CWideString CWideString::Mid(int first) const { return Mid(first, GetLength()); }

CWideString CWideString::Left(int n) const { return Mid(0, n); }

CWideString CWideString::Right(int n) const {
  n = std::clamp(n, 0, GetLength());
  return Mid(GetLength() - n, n);
}

void CWideString::Shorten(int n) {
  text_.resize(GetLength() - std::clamp(n, 0, GetLength()));
  FreeCaches();
}

void CWideString::TrimLeft() {
  // On all-blank text find_first_not_of gives npos, and min turns that into the whole size. Only
  // u' ' counts as blank.
  text_.erase(0, std::min(text_.find_first_not_of(u' '), text_.size()));
  FreeCaches();
}

void CWideString::TrimRight() {
  size_t last = text_.find_last_not_of(u' ');
  text_.resize(last == WideUnits::npos ? 0 : last + 1);
  FreeCaches();
}

CWideString CWideString::FirstWord() const {
  CWideString word(*this);
  word.TrimLeft();
  size_t blank = word.text_.find(u' ');
  // Works on a trimmed copy; with no blank left, the whole trimmed text is the word.
  return blank == WideUnits::npos ? word : word.Left(static_cast<int>(blank));
}

CWideString CWideString::LastWord() const {
  CWideString word(*this);
  word.TrimRight();
  size_t blank = word.text_.rfind(u' ');
  return blank == WideUnits::npos ? word : word.Mid(static_cast<int>(blank) + 1);
}

void CWideString::MakeLower() {
  for (WCHAR& unit : text_) {
    if (unit < 256) unit = LocaleToLower(static_cast<unsigned char>(unit));
  }
  FreeCaches();
}

int CWideString::Find(char byte) const {
  return Find(static_cast<WCHAR>(static_cast<unsigned char>(byte)));
}

int CWideString::Find(WCHAR unit) const {
  size_t at = text_.find(unit);
  return at == WideUnits::npos ? -1 : static_cast<int>(at);
}

int CWideString::Find(const char* bytes) const {
  // A null pattern becomes an empty range, which std::search finds at the start.
  const char* end = bytes == nullptr ? bytes : bytes + std::strlen(bytes);
  auto same = [](WCHAR unit, char byte) {
    return unit == static_cast<WCHAR>(static_cast<unsigned char>(byte));
  };
  const auto at = std::search(text_.begin(), text_.end(), bytes, end, same);
  // An empty pattern answers 0, even on empty text, where the search result equals end.
  return at == text_.end() && bytes != end ? -1 : static_cast<int>(at - text_.begin());
}

int CWideString::ReverseFind(char byte) const {
  return ReverseFind(static_cast<WCHAR>(static_cast<unsigned char>(byte)));
}

int CWideString::ReverseFind(WCHAR unit) const {
  size_t at = text_.rfind(unit);
  return at == WideUnits::npos ? -1 : static_cast<int>(at);
}

int CWideString::ToBytes(int mode, char* output, int size, const CharSubstitution* table, int count,
                         char defaultByte) const {
  // The filter is built on each call by one pass over the table, before any unit is converted.
  const SubstitutionFilter filter(table, count);
  int written = 0;
  for (WCHAR unit : text_) {
    const CharSubstitution* entry =
        count > 0 && filter.MayHold(unit) ? FindSubstitution(table, count, unit) : nullptr;
    char converted[kMaxCodePageBytes];
    const char* bytes = converted;
    int n;
    if (entry != nullptr) {
      bytes = entry->bytes;
      n = entry->length;
    } else {
      n = UnitToBytes(mode, unit, defaultByte, converted);
    }
    // Once a unit does not fit, written already exceeds size, so no later unit is written.
    // Example: size 3 and two 2-byte units write bytes 0-1, then written reaches 4.
    if (written + n <= size) std::copy(bytes, bytes + n, output + written);
    written += n;
  }
  // An answer equal to or above size means no terminator was written.
  if (written < size) output[written] = 0;
  return written;
}
