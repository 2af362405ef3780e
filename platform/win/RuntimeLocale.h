// The C runtime's locale: byte classes and lower-casing as the runtime library gives them under the
// locale the plug-in selects by the ANSI code page. Our own tables stand in for 1252 and 932; any
// other locale classifies ASCII only, as the "C" locale does, which is also the locale at start.
#pragma once

#include "platform/win/CodePage.h"

// Selects the locale by its Windows name: "English_United States.1252", "Japanese_Japan.932", "C",
// or
// "" for the user's default (the locale of the ANSI code page). Answers false, changing nothing,
// for any other name.
bool SetRuntimeLocale(const char* name);

// The code page of the current locale; 0 for the "C" locale.
CodePage RuntimeLocaleCodePage();

bool LocaleIsAlpha(unsigned char byte);
bool LocaleIsUpper(unsigned char byte);
bool LocaleIsLower(unsigned char byte);
bool LocaleIsDigit(unsigned char byte);
bool LocaleIsPunct(unsigned char byte);
unsigned char LocaleToLower(unsigned char byte);

// The DBCS lead-byte test of the current locale's code page.
bool LocaleIsLeadByte(unsigned char byte);
