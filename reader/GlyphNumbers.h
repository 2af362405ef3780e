// Numeric glyph names of Differences arrays ("G65", "MT041", "C4A") and the built-in encodings that
// hold a glyph name.
#pragma once

#include "platform/hostapi/Cos.h"

// Where the number of a numeric glyph name starts (1 for "G" and "C", 2 for "MT"), 0 for other
// names.
int GlyphNumberStart(const char* name);
// 0 (undecided), 10 or 16 for the suffix of a numeric name; -1 when it is no number.
int GlyphNumberRadix(const char* text);
// The number from start to the end of the name, every character a digit of the radix; else -1.
int ParseGlyphNumber(const char* name, int start, int radix);
// The code a Type3 glyph name gives by number: one letter of either case followed by one to three
// decimal digits ("a97", "g33"), up to 255; else -1.
int Type3GlyphNumber(const char* name);
// The radix the numeric names of a Differences array decide: 0, 10 or 16.
int DetectGlyphNumberRadix(CosValue differences);
// The first code whose name equals name in the table, or -1.
int FindGlyphName(const char* name, const char* const table[256]);
// 0..4 for the first of Standard, WinAnsi, MacRoman, Symbol and ZapfDingbats that holds the name.
int FindBuiltInEncoding(const char* name);
