// Code pages: the platform's conversions between UTF-16 and the Windows code pages, its ANSI and
// OEM code page settings and its DBCS lead-byte tests.
//
// The ANSI code page is the setting VESK_ACP (default 1252); the OEM code page is 932 when the ANSI
// code page is 932 and 437 otherwise. Conversions go through iconv; where iconv refuses a unit, a
// small best-fit table stands in for what Windows maps (dashes, typographic quotes and spaces, the
// bullet in the DOS code pages) before the default character is used. Installed system locales play
// no part.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/WideChar.h"

using CodePage = unsigned;

constexpr CodePage kCodePageUsOem = 437;
constexpr CodePage kCodePageJapanese = 932;
constexpr CodePage kCodePageWestern = 1252;

// Room for the bytes of one UTF-16 unit in any code page.
constexpr int kMaxCodePageBytes = 10;

CodePage AnsiCodePage();
CodePage OemCodePage();

// True when the platform can convert to and from the code page.
bool IsInstalledCodePage(CodePage codePage);

// Converts one unit with best fit. A unit without mapping or best fit becomes the default byte, or
// the code page's own default character ('?') when defaultByte is null. Answers the number of bytes
// written to out (at most kMaxCodePageBytes), or 0 when the code page cannot be converted to.
int WideUnitToCodePage(CodePage codePage, WCHAR unit, char* out, const char* defaultByte);

// Converts code-page bytes to UTF-16. A byte sequence without mapping becomes the code page's
// default unit (U+30FB for 932, '?' otherwise); the bytes 1252 leaves undefined become the unit of
// the same value. An unknown code page gives an empty text.
std::u16string CodePageToWide(CodePage codePage, std::string_view bytes);

// Converts ANSI text to the OEM code page character by character, so the result has the same
// length; a character the OEM code page lacks becomes its best fit or '?'.
std::string AnsiToOem(std::string_view ansi);

// DBCS lead bytes of 932, 936, 949, 950 and 1361; no byte leads in any other code page.
bool IsCodePageLeadByte(CodePage codePage, unsigned char byte);
