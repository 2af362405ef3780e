// The UTF-16 text of the page element model. The buffer always ends in a 0 unit and holds no other
// 0 unit; the narrow form (low bytes) and the escaped form ("\%04x" per unit) are made when first
// asked for and cached until the next change, so pointers to them, like GetString's, are valid only
// until the string changes. Units are handled one by one: a surrogate pair is two units.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "model/ObjectPool.h"
#include "platform/win/WideChar.h"

// The units of a wide string: short texts sit inside the string, longer ones in pooled memory.
using WideUnits = std::basic_string<WCHAR, std::char_traits<WCHAR>, CPoolAllocator<WCHAR>>;

// One entry of a substitution table for ToBytes: a unit and the bytes that replace it.
struct CharSubstitution {
  WCHAR unit;
  const char* bytes;
  int length;
};

// ToBytes modes below the code pages.
constexpr int kToSymbolCodes = 1;
constexpr int kToDingbatsCodes = 2;
constexpr int kToLowBytes = 3;

class CWideString {
 public:
  CWideString() = default;
  CWideString(const CWideString& other) : text_(other.text_) {}
  CWideString(char byte, int count);
  CWideString(const char* bytes);
  CWideString(const WCHAR* units, int n);
  CWideString(const WCHAR* units);
  ~CWideString() = default;

  CWideString& operator=(const CWideString& other);
  CWideString& operator=(const char* bytes);
  CWideString& operator=(const WCHAR* units);
  void Empty();
  void FreeCaches();

  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  WCHAR GetAt(int index) const;
  WCHAR operator[](int index) const { return GetAt(index); }
  // Stores the unit inside the text; a 0 unit ends the text there. Indexes outside the text are
  // ignored.
  void SetAt(int index, WCHAR unit);
  const WCHAR* GetString() const { return text_.c_str(); }
  const char* GetNarrowString() const;
  const char* GetEscapedString() const;

  bool operator==(const char* bytes) const;
  bool operator!=(const char* bytes) const { return !(*this == bytes); }
  bool operator!=(const WCHAR* units) const;

  CWideString operator+(const CWideString& other) const;
  CWideString operator+(const char* bytes) const;
  CWideString& operator+=(const CWideString& other);
  CWideString& operator+=(const char* bytes);
  CWideString& operator+=(char byte);
  CWideString& operator+=(WCHAR unit);

  CWideString Mid(int first, int count) const;
  CWideString Mid(int first) const;
  CWideString Left(int n) const;
  CWideString Right(int n) const;
  void Shorten(int n);
  void TrimLeft();
  void TrimRight();
  CWideString FirstWord() const;
  CWideString LastWord() const;
  // Lower-cases every unit below 256 as a byte of the runtime locale.
  void MakeLower();

  int Find(char byte) const;
  int Find(WCHAR unit) const;
  int Find(const char* bytes) const;
  int ReverseFind(char byte) const;
  int ReverseFind(WCHAR unit) const;

  // Converts to bytes: mode kToSymbolCodes, kToDingbatsCodes or kToLowBytes, else a code page. The
  // table's replacements win over the conversion. Bytes that do not fit are counted but not
  // written, a unit's bytes whole or not at all; a terminator follows only when there is room.
  // Answers the number of bytes the whole text needs without a terminator.
  int ToBytes(int mode, char* output, int size, const CharSubstitution* table, int count,
              char defaultByte) const;

 private:
  explicit CWideString(WideUnits text) : text_(std::move(text)) {}

  // Apart from the text, so that the many strings never asked for these forms stay small.
  struct Caches {
    std::optional<std::string> escaped;
    std::optional<std::string> narrow;
  };
  Caches& CachesMade() const;

  WideUnits text_;
  mutable std::unique_ptr<Caches> caches_;
};
