/*
 * Routines on zero-terminated UTF-16 units. None takes a buffer size or checks for null, so the
 * pointers must be valid and each destination large enough.
 */
#include "model/WStr.h"

int WStrLen(const WCHAR* s) {
  int length = 0;
  while (s[length] != 0) ++length;
  return length;
}

WCHAR* WStrCpy(WCHAR* destination, const WCHAR* s) {
  WCHAR* out = destination;
  while ((*out++ = *s++) != 0) {
  }
  return destination;
}

WCHAR* WStrCat(WCHAR* destination, const WCHAR* s) {
  WStrCpy(destination + WStrLen(destination), s);
  return destination;
}

int WStrCmp(const WCHAR* a, const WCHAR* b) {
  while (*a != 0 && *a == *b) ++a, ++b;
  return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

const WCHAR* WStrChr(const WCHAR* s, WCHAR unit) {
  // Neither search looks at the terminator, so searching for unit 0 answers null.
  for (; *s != 0; ++s) {
    if (*s == unit) return s;
  }
  return nullptr;
}

const WCHAR* WStrRChr(const WCHAR* s, WCHAR unit) {
  const WCHAR* last = nullptr;
  for (; *s != 0; ++s) {
    if (*s == unit) last = s;
  }
  return last;
}

const WCHAR* WStrStr(const WCHAR* s, const WCHAR* t) {
  int tLength = WStrLen(t);
  // last counts the start positions left to try. Example: s of 5 units and t of 2 tries starts 0
  // to 3. A t longer than s starts negative and is never compared.
  for (int last = WStrLen(s) - tLength; last >= 0; --last, ++s) {
    int i = 0;
    while (i < tLength && s[i] == t[i]) ++i;
    if (i == tLength) return s;
  }
  return nullptr;
}
