// Helpers on zero-terminated arrays of UTF-16 units.
#pragma once

#include "platform/win/WideChar.h"

int WStrLen(const WCHAR* s);
WCHAR* WStrCpy(WCHAR* destination, const WCHAR* s);
WCHAR* WStrCat(WCHAR* destination, const WCHAR* s);
// Unit by unit as unsigned values: -1, 0 or 1.
int WStrCmp(const WCHAR* a, const WCHAR* b);
const WCHAR* WStrChr(const WCHAR* s, WCHAR unit);
const WCHAR* WStrRChr(const WCHAR* s, WCHAR unit);
// An empty t is found at s.
const WCHAR* WStrStr(const WCHAR* s, const WCHAR* t);
