/*
 * Answers a unit's Symbol or ZapfDingbats code by checking the three pairs in the row of its low
 * byte for a non-empty pair with its high byte.
 */
#include "model/SymbolCodes.h"

namespace {

unsigned char LookUp(const SymbolCodePair (&table)[256][3], WCHAR unit) {
  for (const SymbolCodePair& pair : table[unit & 0xFF]) {
    if (pair.code != 0 && pair.high == unit >> 8) return pair.code;
  }
  return static_cast<unsigned char>(unit & 0xFF);
}

}  // namespace

unsigned char UnicodeToSymbol(WCHAR unit) { return LookUp(gSymbolInverse, unit); }

unsigned char UnicodeToDingbats(WCHAR unit) { return LookUp(gZapfDingbatsInverse, unit); }
