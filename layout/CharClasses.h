// Classes of single UTF-16 units that the layout analysis decides by.
#pragma once

#include "model/WideString.h"

int IsBlankChar(WCHAR unit);
int IsDashChar(WCHAR unit);
// Full stops, question and exclamation marks of every script, and the capital letters A to Z.
int IsSentenceEnd(WCHAR unit);
// Everything but a lower-case Latin letter, a dollar sign and U+0000 (the start of an empty text).
int IsNotLowerStart(WCHAR unit);
// True for an empty text and for one of blanks only.
int IsBlankText(const CWideString& text);
