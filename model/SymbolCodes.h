// Unicode to the byte codes of the Symbol and ZapfDingbats fonts: the inverses of their built-in
// encodings, one row per low byte of the unit holding up to three {high byte, code} pairs.
#pragma once

#include "platform/win/WideChar.h"

struct SymbolCodePair {
  unsigned char high;
  unsigned char code;  // 0: an empty pair
};

extern const SymbolCodePair gSymbolInverse[256][3];
extern const SymbolCodePair gZapfDingbatsInverse[256][3];

// The font's code of the unit; the unit's low byte when the font has none.
unsigned char UnicodeToSymbol(WCHAR unit);
unsigned char UnicodeToDingbats(WCHAR unit);
