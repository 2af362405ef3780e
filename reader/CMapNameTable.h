// The predefined CMaps the reader knows, by slot code. Odd codes are the vertical twins of the code
// below them; the code ranges give the language (0-25 Japanese, 26-35 traditional Chinese, 36-43
// simplified Chinese, 44-53 Korean).
#pragma once

struct CMapNameEntry {
  const char* name;  // "" for an unused slot
  int code;          // -1 for an unused slot
};

constexpr int kCMapSlotCount = 54;

extern const CMapNameEntry CMapNameTable[kCMapSlotCount];

// The code of a CMap name (exact, case-sensitive), or -1 for null or an unknown name.
int FindCMapCode(const char* name);

// The name of a slot code, or null when the code has no name.
const char* CMapNameOfCode(int code);
