/*
 * Classifies single UTF-16 units by fixed code points and ranges; IsBlankText applies IsBlankChar
 * to each unit of a text.
 */
#include "layout/CharClasses.h"

int IsBlankChar(WCHAR unit) {
  // Space, no-break space, the spaces U+2002 to U+200A and the ideographic space.
  return unit == 0x0020 || unit == 0x00A0 || (unit >= 0x2002 && unit <= 0x200A) || unit == 0x3000;
}

int IsDashChar(WCHAR unit) {
  switch (unit) {
    case 0x002D:
    case 0x00AD:
    case 0x2212:
    case 0xFE58:
    case 0xFE63:
    case 0xFF0D: return 1;
    // U+2010 to U+2014 takes in the hyphens, the figure dash and the en and em dashes.
    default: return unit >= 0x2010 && unit <= 0x2014;
  }
}

int IsSentenceEnd(WCHAR unit) {
  switch (unit) {
    case 0x0021:
    case 0x002E:
    case 0x003F:
    case 0x037E:
    case 0x055C:
    case 0x055E:
    case 0x0589:
    case 0x061F:
    case 0x06D4:
    case 0x3002:
    case 0x3006:
    case 0xFE52:
    case 0xFE56:
    case 0xFE57:
    case 0xFF01:
    case 0xFF0E:
    case 0xFF1F:
    case 0xFF61: return 1;
    default: return (unit >= 0x0041 && unit <= 0x005A) || (unit >= 0xFF21 && unit <= 0xFF3A);
  }
}

int IsNotLowerStart(WCHAR unit) {
  // Example: 'a' (0x61) is a lower start, so the result is 0; 'A' gives 1.
  const bool lowerStart = unit == 0x0000 || unit == 0x0024 || (unit >= 0x0061 && unit <= 0x007A) ||
                          unit == 0xFE69 || unit == 0xFF04 || (unit >= 0xFF41 && unit <= 0xFF5A);
  return !lowerStart;
}

int IsBlankText(const CWideString& text) {
  // An empty text skips the loop and gives 1.
  for (int i = 0; i < text.GetLength(); ++i) {
    if (!IsBlankChar(text.GetAt(i))) return 0;
  }
  return 1;
}
